#pragma once
#include <chrono>

#include "platform/assets/Reflection.h"

// Counts the days on which the game is started (at most one a calendar day) and sends the login
// milestones; the win flows put its count into their analytics event names.
class UILogin7Day final : public Component {
public:
    using Clock = std::chrono::system_clock;

    // The first live widget; a second one does not replace it.
    static inline Ref<UILogin7Day> instance;
    int countLogin = 0;

    static void Reflect(TypeBuilder<UILogin7Day>& t);

    void Awake() override;
    void Start() override;

    void SetCountLogin();
    // Advances the day count on a new day; true when today was already counted. The clock is the
    // device's (a settings file or a test can set it).
    static bool CheckClaimedLogin();
    static bool CheckClaimedLogin(Clock::time_point now);
    static int GetCountDayLogin();
    // The count of the live widget, or the stored count when none has started in this run.
    static int CurrentCount();
};
