/*
 * Binds the level's stored fields by name and switches the level to its won look.
 */
#include "erase_mode/LevelControl.h"

#include "names/Constant.h"
#include "names/RefActivation.h"

RIDDLEBOX_COMPONENT(LevelControl);

void LevelControl::Reflect(TypeBuilder<LevelControl>& t) {
    t.Field("_contentObj", &LevelControl::_contentObj)
        .Field("_winObj", &LevelControl::_winObj)
        .Field("_anim", &LevelControl::_anim)
        .Field("_waitToWin", &LevelControl::_waitToWin)
        .Field("_questEN", &LevelControl::_questEN);
    t.Operation("CallWin", &LevelControl::CallWin);
}

// Raises the animator's IsWin flag, then hides _contentObj and shows _winObj in its place.
void LevelControl::CallWin() {
    if (_anim) _anim->SetBool(Constant::IsWin, true);
    SetActive(_contentObj, false);
    SetActive(_winObj, true);
}
