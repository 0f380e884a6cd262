#include "erase_mode/LevelControl.h"

#include "names/Constant.h"
#include "names/RefActivation.h"

RIDDLEBOX_COMPONENT(LevelControl);

void LevelControl::Reflect(TypeBuilder<LevelControl>& t) {
    RIDDLEBOX_FIELDS(t, _contentObj, _winObj, _anim, _waitToWin, _questEN);
    t.Operation("CallWin", &LevelControl::CallWin);
}

void LevelControl::CallWin() {
    if (_anim) _anim->SetBool(Constant::IsWin, true);
    SetActive(_contentObj, false);
    SetActive(_winObj, true);
}
