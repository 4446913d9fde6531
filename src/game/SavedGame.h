// The saved-game file: the envelope round the game record, the folder that holds the saves, and
// saving and loading by save name or by path, each refused with a message that says why.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ReplaceFile.h"

class Game;
class Stream;

class SavedGame {
public:
    // The int32 whose file bytes read "mGvO": the head of the saves from before heads named their
    // record's version (version 0).
    static constexpr int32_t kMagic = 0x4F76476D;
    // File bytes "mGvV": the head of a save whose record's version (int32) follows.
    static constexpr int32_t kVersionedMagic = 0x5676476D;
    static constexpr const char* kDefaultFolder = "Saved Games";
    static constexpr const char* kQuickSave = "QuickSave";
    static constexpr const char* kAutoSave = "OrvAutoSaveGame";
    // Where a load keeps the game it replaces, so a load by mistake can be undone.
    static constexpr const char* kBeforeLoad = "Before Load";
    static constexpr size_t kMaxNameLength = 64;
    // Far above any game of 16 players and 100 sectors; a bigger file is not read into memory.
    static constexpr int64_t kMaxFileSize = 256 * 1024 * 1024;

    static constexpr const char* kSavedText = "Game saved.";
    static constexpr const char* kLoadedText = "Game loaded.";
    static constexpr const char* kNotSavedGameText = "This file is not a saved game.";
    static constexpr const char* kDamagedText = "This saved game is damaged and cannot be loaded.";
    // A save whose head names a record version above this program's: a good file, kept for a
    // newer game. The versions fill the two places, the save's first.
    static constexpr const char* kNewerVersionText =
        "This saved game was made by a newer version of the game (saved-game version %d; this version reads up to "
        "%d) and cannot be loaded.";
    // kNewerVersionText for a save of that version.
    static std::string NewerVersionText(int32_t version);
    static constexpr const char* kMissingText = "This saved game could not be read.";
    static constexpr const char* kBadNameText =
        "A saved game's name is a plain file name of at most 64 characters, not starting with a dot "
        "and not made of spaces only.";
    static constexpr const char* kNoGameText = "There is no game to save.";
    static constexpr const char* kNetworkSaveText = "A network game cannot be saved.";
    static constexpr const char* kNetworkLoadText = "A saved game cannot be loaded during a network game.";
    static constexpr const char* kBattleText = "A game cannot be saved during a battle; save it when the battle is over.";
    static constexpr const char* kUnloadableText = "The game could not be saved: the save would not load again.";
    // A save the disk or what stands at its name refused: the cause in the player's words
    // (CauseWords), the one wording of each kind wherever a refused save is told.
    static constexpr const char* kNotWrittenText = "The game could not be saved: %s.";
    // Follows a refusal, after a space, only where an earlier saved game stands at the name
    // itself (not a link to one), which the refused save left as it was.
    static constexpr const char* kEarlierKeptText = "The earlier save is kept.";
    static constexpr const char* kSavingOffText = "Saving games is off.";

    // What a save or a load did: done with the news for the player, or refused with the reason.
    // A refused load also says what failed, for the logs and orvsim (the rule's place, and the
    // record, field, value and bound where the rule names them); empty otherwise. A save the disk
    // or what stands at its name refused says why in write (kNotWrittenText's cause), and
    // earlierKept that the refusal left an earlier saved game at the name (kEarlierKeptText).
    struct Outcome {
        Outcome() = default;
        Outcome(bool isDone, std::string text, std::string why = {})
            : done(isDone), message(std::move(text)), detail(std::move(why)) {}
        bool done = false;
        std::string message;
        std::string detail;
        platform::WriteOutcome write;
        bool earlierKept = false;
    };

    // The envelope: byte-order mark, versioned magic, the record's version (Stream's
    // kRecordVersion), game-running flag, object counter, the spare byte, the game record, end
    // marker. Needs a game.
    static void WriteGameToStream(Stream& stream);
    // What the machines of a network game compare while they play: the same envelope written
    // into a HashStream of the session's form (doubles by their bits, the view fields left
    // out). 0 without a game.
    static uint64_t DigestForSession();
    // Reads the envelope and replaces the running game by the one it holds (LoadGame of
    // AppState). The version read from the head (0 for a save with the old magic) goes to the
    // readers on the stream they read (Stream::GetRecordVersion). A bad mark, magic, version
    // (newer than this program's), flag or record throws FormatException and changes nothing.
    static Game& LoadGameFromStream(Stream& stream, uint8_t speed, const std::function<void()>& beforeSwitch = {});

    // Reads a whole saved game's bytes with the loader's own rules into a scratch game that is
    // then thrown away, the running game untouched: empty when it would load, otherwise why not
    // (with the place of the rule that refused it).
    static std::string CheckLoads(const std::vector<uint8_t>& bytes);

    // The record version a saved game's head names when it is newer than this program's, 0 for
    // any other head (an older version, or none).
    static int32_t NewerVersionOf(const std::vector<uint8_t>& bytes);

    // Why a write was refused, in the player's words ("the disk is full", "a folder stands at the
    // save's name"): one table of every kind; empty for a write that was done.
    static std::string CauseWords(const platform::WriteOutcome& refused);
    // The refusal of a save for that cause: kNotWrittenText with its words.
    static std::string NotWrittenText(const platform::WriteOutcome& refused);

    // Whole files under a host path (a command line's, used as it is), checked with CheckLoads
    // first (a save that would not load is not written: the earlier file stays and the refusal
    // is reported), written beside the target and renamed over it, flushed to the disk (see
    // platform::ReplaceFile).
    static Outcome SaveToFile(const std::string& path);
    static Outcome LoadFromFile(const std::string& path, uint8_t speed, const std::function<void()>& beforeSwitch = {});

    // By save name, in the folder.
    static Outcome Save(std::string_view name);
    static Outcome Load(std::string_view name, uint8_t speed, const std::function<void()>& beforeSwitch = {});
    // Whether the folder holds a saved game of that name: a file that begins with the mark and
    // either magic. Creates nothing.
    static bool IsSavedGame(std::string_view name);
    // Whether the folder holds anything under that name (a link counts by what it leads to).
    static bool Exists(std::string_view name);
    // What stands at the name that a save never replaces, in words ("a folder", "a link"); null
    // when nothing or a regular file does, and for a name that is no save's.
    static const char* InTheWay(std::string_view name);
    // The names of the saved games in the folder, sorted; none when the folder is missing.
    static std::vector<std::string> ListSavedGames();
    // A name that stays inside the folder and shows in its lists: 1 to 64 characters, no path
    // separator, colon or control character, not only spaces, not starting with a dot (which
    // the temporary files do). Names differ by letter case as the file system's names do.
    static bool IsValidName(std::string_view name);

    // The folder, a host path (relative to the working folder, or absolute); empty, as it starts, turns
    // saving and loading by name off: the game program sets kDefaultFolder, while tests and
    // headless games write no automatic save unless they name a folder.
    static void SetFolder(std::string folder);
    static const std::string& GetFolder();
    // The host path of a save's name in the folder: its own name exactly, in the host's characters.
    static std::string PathOf(std::string_view name);
};
