// The sound-id table. A button plays its id when pressed and id + 100 when released.
#include "draw/SoundFiles.h"

#include <algorithm>

namespace {

// Maps a sound id to the path of its wave file. Each row of the table joins an id to one of the
// folder constants and a file name, and SoundFileName finds the row by binary search and puts the
// two parts together. SoundFiles gives callers the whole table to walk through. The data is
// constant and nothing is opened here, so a row whose file is absent is noticed only by whoever
// loads the path. The folder constants end in a backslash because the parts are joined without a
// separator.
constexpr const char* kClicks = "Sound\\Buttons\\Clicks\\";
constexpr const char* kTones = "Sound\\Buttons\\Tones\\";
constexpr const char* kMisc = "Sound\\Misc\\";
// The parent of the clicks and tones folders, with files of its own: 13000 and 8000 both name
// Tone1in.wav, but this one lies directly here and the other in Tones, so the two folders are not
// interchangeable.
constexpr const char* kButtons = "Sound\\Buttons\\";
constexpr const char* kAlerts = "Sound\\Alerts\\";
constexpr const char* kTemp = "Sound\\Temp\\";
constexpr const char* kSelects = "Sound\\Species\\Selects\\";
constexpr const char* kReturns = "Sound\\Species\\Returns\\";
// A folder inside kReturns, written out in full because a row holds a single folder; if the
// Returns path changes, this one must change with it.
constexpr const char* kBacklock = "Sound\\Species\\Returns\\Backlock\\";
constexpr const char* kSpeciesButtons = "Sound\\Species\\Buttons\\";
constexpr const char* kShipBlasts = "Sound\\Explosio\\Ships\\";
constexpr const char* kSurfaceBlasts = "Sound\\Explosio\\Surface\\";
constexpr const char* kWarped = "Sound\\Explosio\\Warped\\";
constexpr const char* kGuns = "Sound\\Guns\\";
constexpr const char* kVoices = "Sound\\Voices\\";
constexpr const char* kAmbience = "Sound\\Species\\Ambience\\";
constexpr const char* kControlRoom = "Sound\\Cntrlrm\\";

// Rows must stay in ascending id order with no id twice, since SoundFileName searches by halves; a
// row out of place could make its own id or others impossible to find. Gaps are allowed: there is
// no 12100, so that id has no sound. Several ids may share one file, as 30400 and 30500 do. An id
// 100 above another is not always its release sound: 7100 pairs with 7000, but 16100 is a separate
// sound from 16000. Before adding a row, check that its id is not the release id of a button that
// is meant to be silent.
constexpr SoundFile kSoundFiles[] = {
    {3000, kClicks, "Tickerup.wav"},
    {3100, kClicks, "Tickerdn.wav"},
    {7000, kClicks, "Arrowin1.wav"},
    {7100, kClicks, "Arrowout.wav"},
    {8000, kTones, "Tone1in.wav"},
    {8100, kTones, "Tone1out.wav"},
    {11000, kClicks, "Btnin.wav"},
    {11100, kClicks, "Btnout.wav"},
    {12000, kMisc, "Chngwin.wav"},
    {13000, kButtons, "Tone1in.wav"},
    {13100, kButtons, "Tone1out.wav"},
    {14000, kTones, "Tone2in.wav"},
    {14100, kTones, "Tone2out.wav"},
    {15000, kClicks, "Btnin.wav"},
    {15100, kMisc, "Slide2.wav"},
    {15200, kClicks, "Btnin.wav"},
    {15300, kMisc, "Slideout.wav"},
    {15400, kTones, "Confirm1.wav"},
    {15500, kTones, "Confirm2.wav"},
    {15600, kTones, "Noselect.wav"},
    {15700, kTones, "Softpres.wav"},
    {15800, kTones, "Tone3.wav"},
    {15900, kTones, "Tone4.wav"},
    {16000, kClicks, "Switch.wav"},
    {16100, kMisc, "Youlose.wav"},
    {16200, kAlerts, "Alert_1.wav"},
    {16300, kAlerts, "Alert_2.wav"},
    {16400, kAlerts, "Alert_3.wav"},
    {16500, kTemp, "Surfloop.wav"},
    {16600, kTemp, "Wormhole.wav"},
    {17000, kMisc, "Slideout.wav"},
    {20000, kSelects, "Flselect.wav"},
    {20001, kSelects, "Lselect.wav"},
    {20002, kSelects, "Mselect.wav"},
    {20003, kSelects, "Rselect.wav"},
    {20004, kSelects, "Frselect.wav"},
    {20100, kSelects, "Frntlock.wav"},
    {20200, kReturns, "Flrtnnlk.wav"},
    {20201, kReturns, "Lrtnnlk.wav"},
    {20202, kReturns, "Mrtnnlk.wav"},
    {20203, kReturns, "Rrtnnlk.wav"},
    {20204, kReturns, "Frrtnnlk.wav"},
    {20300, kBacklock, "Fllock.wav"},
    {20301, kBacklock, "Llock.wav"},
    {20302, kBacklock, "Mlock.wav"},
    {20303, kBacklock, "Rlock.wav"},
    {20304, kBacklock, "Frlock.wav"},
    {22000, kSpeciesButtons, "Aceptin.wav"},
    {22100, kSpeciesButtons, "Aceptout.wav"},
    {22200, kSpeciesButtons, "Dsgnin.wav"},
    {22300, kSpeciesButtons, "Dsgnout.wav"},
    {22400, kSpeciesButtons, "Arrowbtn.wav"},
    {26000, kTones, "Addbtnhi.wav"},
    {26001, kTones, "Remvin.wav"},
    {26100, kTones, "Addbtnlo.wav"},
    {26101, kTones, "Remvout.wav"},
    {27000, kShipBlasts, "Exp1.wav"},
    {27200, kShipBlasts, "Exp2.wav"},
    {27400, kShipBlasts, "Exp3.wav"},
    {27600, kShipBlasts, "Exp4.wav"},
    {27800, kShipBlasts, "Exp5.wav"},
    {28000, kShipBlasts, "Exp7.wav"},
    {28200, kShipBlasts, "Exp8.wav"},
    {28400, kShipBlasts, "Exp9.wav"},
    {28600, kSurfaceBlasts, "Xplosn1.wav"},
    {28800, kSurfaceBlasts, "Xplosn2.wav"},
    {30000, kSurfaceBlasts, "Xplosn3.wav"},
    {30200, kSurfaceBlasts, "Xplosn4.wav"},
    {30300, kWarped, "Warped1.wav"},
    {30400, kWarped, "Warped2.wav"},
    {30500, kWarped, "Warped2.wav"},
    {31000, kGuns, "Laser1.wav"},
    {31010, kGuns, "Laser2.wav"},
    {31020, kGuns, "Laser3.wav"},
    {31030, kGuns, "Laser4.wav"},
    {31040, kGuns, "Laser5.wav"},
    {31050, kGuns, "Laser6.wav"},
    {31060, kGuns, "Laser7.wav"},
    {31200, kGuns, "Missle1.wav"},
    {31210, kGuns, "Missle2.wav"},
    {31220, kGuns, "Missle3.wav"},
    {31230, kGuns, "Missle4.wav"},
    {31240, kGuns, "Missle5.wav"},
    {31300, kGuns, "Shell1.wav"},
    {31310, kGuns, "Shell2.wav"},
    {31320, kGuns, "Shell3.wav"},
    {31330, kGuns, "Shell4.wav"},
    {31340, kGuns, "Shell5.wav"},
    {31350, kGuns, "Shell6.wav"},
    {33000, kVoices, "Accepted.WAV"},
    {33100, kVoices, "AccessDeny.WAV"},
    {33200, kVoices, "AccessGranted.WAV"},
    {33300, kVoices, "Affirmative.WAV"},
    {33400, kVoices, "AwaitingOrders.WAV"},
    {33500, kVoices, "BattleStations.WAV"},
    {33600, kVoices, "ColonyEstablished.WAV"},
    {33700, kVoices, "Complete.WAV"},
    {33900, kVoices, "ConstructionComplete.WAV"},
    {34000, kVoices, "CoordReceived.WAV"},
    {34100, kVoices, "Declined.WAV"},
    {34200, kVoices, "EnginesEngagedCmdr.WAV"},
    {34300, kVoices, "EnginesEngaged.WAV"},
    {34400, kVoices, "EvacuationSuccess.WAV"},
    {34500, kVoices, "EvacuationFail.WAV"},
    {34600, kVoices, "EvacuationComplete.WAV"},
    {34700, kVoices, "EstDataLink.WAV"},
    {34800, kVoices, "Failed.WAV"},
    {34900, kVoices, "GameSaved.WAV"},
    {35000, kVoices, "IncomingTrans.WAV"},
    {35100, kVoices, "InternetLink.WAV"},
    {35200, kVoices, "Negative.WAV"},
    {35300, kVoices, "NoCmdr.WAV"},
    {35400, kVoices, "No.WAV"},
    {35500, kVoices, "One.WAV"},
    {35600, kVoices, "Two.WAV"},
    {35700, kVoices, "Three.WAV"},
    {35800, kVoices, "Four.WAV"},
    {35900, kVoices, "Five.WAV"},
    {36000, kVoices, "ParamatersReset.WAV"},
    {36100, kVoices, "ProcessComplete.WAV"},
    {36200, kVoices, "ProcessingReq.WAV"},
    {36300, kVoices, "ReadytoLaunch.WAV"},
    {36400, kVoices, "Request.WAV"},
    {36500, kVoices, "ResearchComplete.WAV"},
    {36600, kVoices, "RightAway.WAV"},
    {36700, kVoices, "ShipComplete.WAV"},
    {36800, kVoices, "SimulationComplete.WAV"},
    {36900, kVoices, "SpeciesComplete.WAV"},
    {37000, kVoices, "SpeciesDeclined.WAV"},
    {37100, kVoices, "SpeciesSelected.WAV"},
    {37200, kVoices, "SquadAway.WAV"},
    {37300, kVoices, "SquadsIn.WAV"},
    {37400, kVoices, "SquadsReturn.WAV"},
    {37500, kVoices, "WeaponsDisengaged.WAV"},
    {37600, kVoices, "WeaponsEngaged.WAV"},
    {37700, kVoices, "What.WAV"},
    {37800, kVoices, "YesCommander.WAV"},
    {45000, kAmbience, "Specamb.wav"},
    {45100, kControlRoom, "Crloop1.wav"},
    {45200, kControlRoom, "Crloop2.wav"},
    {45300, kControlRoom, "Hololoop.wav"},
};

}  // namespace

// A view of the table, not a copy. The table has static storage, so the view stays valid for the
// whole run, and its rows come in ascending id order.
std::span<const SoundFile> SoundFiles() { return kSoundFiles; }

// An unknown id gives an empty string and no report; SoundCache takes that as a missing file and
// writes the debug line itself. For 3000 the result is the clicks folder followed by Tickerup.wav.
// Upper and lower case are kept as the table has them.
std::string SoundFileName(int32_t soundId) {
    // Finds the first row whose id is not below the one asked for, which is not yet a match: 20150
    // lands on the row of 20200.
    const auto* found = std::lower_bound(
        std::begin(kSoundFiles), std::end(kSoundFiles), soundId,
        [](const SoundFile& entry, int32_t id) { return entry.id < id; });
    // The end test must come first: an id above 45300 lands past the last row, where there is no
    // id to read. The second test turns away ids that fall in a gap.
    if (found == std::end(kSoundFiles) || found->id != soundId) return {};
    // The folder is made a string first, because two plain character pointers cannot be added.
    return std::string(found->folder) + found->file;
}
