// The installed battle starter and the one that records meetings until battles can be fought.
#include "universe/BattleStarter.h"

#include "universe/Fleet.h"
#include "universe/GameContext.h"
#include "universe/Planet.h"

namespace {

// Clearing the orders with notification tells the owner that the fleet is idle, provided it still
// had orders.
void StandStill(Fleet& fleet) {
    fleet.RemoveAllOrders(true);
    fleet.SetAutoEngage(0);
    fleet.StopOrbiting();
}

class MeetingRecorder : public BattleStarter {
public:
    void StartFleetBattle(Fleet& attacker, Fleet& defender) override {
        // The meeting lives on the stack, so whoever is told of it must copy what it wants to
        // keep.
        BattleMeeting meeting{&attacker, &defender, nullptr};
        Announce(meeting);
        StandStill(attacker);
        StandStill(defender);
    }
    void StartPlanetBattle(Fleet& attacker, Planet& planet) override {
        BattleMeeting meeting{&attacker, nullptr, &planet};
        Announce(meeting);
        StandStill(attacker);
    }

private:
    static void Announce(BattleMeeting& meeting) {
        AnnounceMeeting(meeting);
    }
};

MeetingRecorder gRecorder;
BattleStarter* gStarter = nullptr;

}  // namespace

// Installing null brings the recorder back, so callers get a usable starter at any time.
BattleStarter* GetBattleStarter() { return gStarter ? gStarter : &gRecorder; }
void SetBattleStarter(BattleStarter* starter) { gStarter = starter; }
