// The saved-game file and the folder of saves.
#include "game/SavedGame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "foundation/ByteOrderReader.h"
#include "foundation/Exception.h"
#include "foundation/FormatException.h"
#include "foundation/HashStream.h"
#include "foundation/MemoryStream.h"
#include "foundation/Persistent.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/NetworkLink.h"
#include "platform/HostFile.h"
#include "platform/ReplaceFile.h"

namespace {

// The folder of saves: program-wide, not part of a game; off until the game program names it.
std::string gFolder;

// The head of a saved game after the mark the reader took: a known mark, then either magic in
// that order. Gives the magic, or 0 for a head that is not a saved game's.
int32_t ReadSavedGameHead(const ByteOrderReader& reader) {
    if (reader.GetMark() != GetByteOrderMark() && reader.GetMark() != ByteOrderReader::kSwappedMark) return 0;
    int32_t magic = 0;
    reader.GetStream()->ReadInt(magic);
    return magic == SavedGame::kMagic || magic == SavedGame::kVersionedMagic ? magic : 0;
}

bool HasSavedGameHead(Stream& stream) {
    if (stream.BytesLeft() < 6) return false;
    ByteOrderReader reader(&stream);
    return ReadSavedGameHead(reader) != 0;
}

// The head through the record's version, which the stream the readers read then carries: 0 for a
// save from before heads named it; one newer than this program's is refused. Throws
// FormatException.
Stream& ReadHeadAndVersion(const ByteOrderReader& reader) {
    const int32_t magic = ReadSavedGameHead(reader);
    if (magic == 0) throw FormatException::Refused("saved game head, which is no saved game's");
    Stream& in = *reader.GetStream();
    int32_t version = 0;
    if (magic == SavedGame::kVersionedMagic) {
        in.ReadInt(version);
        if (version < 1 || version > Stream::kRecordVersion) {
            throw FormatException::OutOfBounds("saved game", "version", version, 1, Stream::kRecordVersion);
        }
    }
    in.SetRecordVersion(version);
    return in;
}

// The whole file at the host path, or false when it cannot be read (missing, no regular file,
// too big).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    platform::HostFile file;
    if (!file.Open(path, true, false)) return false;
    const int64_t size = file.Size();
    if (size < 0 || size > SavedGame::kMaxFileSize) return false;
    bytes.resize(static_cast<size_t>(size));
    return size == 0 || file.Read(bytes.data(), size) == size;
}

}  // namespace

void SavedGame::WriteGameToStream(Stream& stream) {
    const Game* game = GetGame();
    ORV_ASSERT(game != nullptr);
    if (!game) return;
    stream.WriteShort(GetByteOrderMark());
    stream.WriteInt(kVersionedMagic);
    stream.WriteInt(Stream::kRecordVersion);
    stream.WriteUChar(IsGameRunning() ? 1 : 0);
    stream.WriteInt(GetObjectCounter());
    stream.WriteUChar(GameState::Active().savedSpare);
    game->Write(stream);
    WriteEndMarker(stream);
}

uint64_t SavedGame::DigestForSession() {
    if (GetGame() == nullptr) return 0;
    HashStream digest(HashStream::Form::kSession);
    WriteGameToStream(digest);
    return digest.GetDigest();
}

namespace {

// The record after the head, read into an empty game as a load reads it; the one set of rules a
// save must pass too. Throws FormatException.
// Read with the new game's state active, which keeps the spare byte for the game's own saves.
void ReadRecord(Stream& in, Game& game) {
    uint8_t running = 0;
    int32_t counter = 0;
    uint8_t& spare = GameState::Active().savedSpare;
    in.ReadUChar(running).ReadInt(counter).ReadUChar(spare);
    // Only a running game is ever saved; the counter needs room for the ids play adds.
    if (running != 1) throw FormatException::OutOfBounds("saved game", "running flag", running, 1, 1);
    if (counter < 0 || counter > Stream::kMaxCounter) {
        throw FormatException::OutOfBounds("saved game", "object counter", counter, 0, Stream::kMaxCounter);
    }
    game.Read(in);
    game.AfterLoad();
    ReadEndMarker(in);
    // A counter below an id in use would give that id out again; bytes after the end
    // marker are no part of a saved game.
    if (counter < game.GetHighestObjectId()) {
        throw FormatException::OutOfBounds("saved game", "object counter", counter, game.GetHighestObjectId(),
                                           Stream::kMaxCounter);
    }
    if (in.BytesLeft() != 0) throw FormatException::Refused(std::to_string(in.BytesLeft()) + " bytes after the saved game's end");
    SetObjectCounter(counter);
}

}  // namespace

Game& SavedGame::LoadGameFromStream(Stream& stream, uint8_t speed, const std::function<void()>& beforeSwitch) {
    ByteOrderReader reader(&stream);
    Stream& in = ReadHeadAndVersion(reader);
    return LoadGame([&in](Game& game) { ReadRecord(in, game); }, speed, beforeSwitch);
}

std::string SavedGame::CheckLoads(const std::vector<uint8_t>& bytes) {
    MemoryStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    try {
        ByteOrderReader reader(&stream);
        Stream& in = ReadHeadAndVersion(reader);
        ReadScratchGame([&in](Game& game) { ReadRecord(in, game); });
    } catch (const FormatException& error) {
        return error.Describe();
    } catch (const Exception& error) {
        return error.GetMessage()[0] ? error.GetMessage() : "refused";
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

std::string SavedGame::NewerVersionText(int32_t version) {
    char text[256];
    std::snprintf(text, sizeof text, kNewerVersionText, version, Stream::kRecordVersion);
    return text;
}

int32_t SavedGame::NewerVersionOf(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 10) return 0;
    MemoryStream stream(bytes.data(), 10);
    ByteOrderReader reader(&stream);
    if (ReadSavedGameHead(reader) != kVersionedMagic) return 0;
    int32_t version = 0;
    reader.GetStream()->ReadInt(version);
    return version > Stream::kRecordVersion ? version : 0;
}

namespace {

// Whether the file at the host path (a link followed) begins as a saved game does.
bool HoldsSavedGame(const std::string& path) {
    platform::HostFile file;
    if (!file.Open(path, true, false)) return false;
    uint8_t head[6] = {};
    if (file.Read(head, sizeof head) != static_cast<int64_t>(sizeof head)) return false;
    MemoryStream stream(head, sizeof head);
    return HasSavedGameHead(stream);
}

// A refused save: its text, and that the earlier save stays only where there is one: a saved
// game at the name itself, not one a link leads to.
SavedGame::Outcome RefusedSave(const std::string& path, std::string text, const platform::WriteOutcome& write = {}) {
    const bool earlierKept = platform::EntryAt(path) == platform::EntryKind::File && HoldsSavedGame(path);
    if (earlierKept) text = text + " " + SavedGame::kEarlierKeptText;
    SavedGame::Outcome refused{false, std::move(text)};
    refused.write = write;
    refused.earlierKept = earlierKept;
    return refused;
}

SavedGame::Outcome RefusedWrite(const std::string& path, const platform::WriteOutcome& write) {
    return RefusedSave(path, SavedGame::NotWrittenText(write), write);
}

// Saves the running game over the host path.
SavedGame::Outcome SaveOver(const std::string& path) {
    const Game* game = GetGame();
    if (!game) return {false, SavedGame::kNoGameText};
    if (IsNetworkGame()) return {false, SavedGame::kNetworkSaveText};
    // The record holds no battles: a running one would be lost, and with it the ships it holds.
    if (!game->GetBattles().empty()) return {false, SavedGame::kBattleText};
    // Said before anything is written: a folder, a pipe, a device or a link is never replaced,
    // and the player learns which stands there.
    if (const platform::WriteOutcome there = platform::FaultAt(path); !there.Done()) return RefusedWrite(path, there);
    MemoryStream bytes;
    SavedGame::WriteGameToStream(bytes);
    // What the game would refuse to load never replaces a file: the earlier save stays.
    if (const std::string refusal = SavedGame::CheckLoads(bytes.GetBytes()); !refusal.empty()) {
        std::string report = "Saved game " + path + " not written: its record would not load";
#ifndef NDEBUG
        report += " (" + refusal + ")";
#endif
        DebugReport(ReportType::Error, report);
        return RefusedSave(path, SavedGame::kUnloadableText);
    }
    const std::vector<uint8_t>& written = bytes.GetBytes();
    const platform::WriteOutcome write = platform::WriteWholeFile(path, written.data(), written.size());
    if (!write.Done()) return RefusedWrite(path, write);
    return {true, SavedGame::kSavedText};
}

}  // namespace

std::string SavedGame::CauseWords(const platform::WriteOutcome& refused) {
    using platform::WriteFault;
    // One wording of each kind: the same words on the bar, in the list, on the Save page, in the
    // way-out question and on orvsim's terminal.
    constexpr struct {
        WriteFault fault;
        const char* words;
    } kCauses[] = {
        {WriteFault::TemporaryInTheWay, "something blocks the save's temporary file"},
        {WriteFault::NoPermission, "there is no permission to write in the folder"},
        {WriteFault::ReadOnlyDisk, "the disk is read-only"},
        {WriteFault::DiskFull, "the disk is full"},
        {WriteFault::TooLarge, "the file would be larger than the system allows"},
        {WriteFault::AnotherWriter, "another game is saving there"},
        {WriteFault::FolderGone, "the folder is gone"},
        {WriteFault::FolderIsLinkToNothing, "the folder is replaced by a link to nothing"},
        {WriteFault::FolderIsFile, "the folder is replaced by a file"},
        {WriteFault::DiskFailed, "the disk failed"},
        {WriteFault::TooManyOpenFiles, "too many files are open"},
        {WriteFault::TemporaryRemoved, "the save's file was removed while written"},
    };
    if (refused.fault == WriteFault::None) return {};
    if (refused.fault == WriteFault::InTheWay) {
        const char* thing = platform::NotAFileWords(refused.thing);
        return std::string(thing != nullptr ? thing : "something") + " stands at the save's name";
    }
    for (const auto& cause : kCauses) {
        if (cause.fault == refused.fault) return cause.words;
    }
    return "the system refused it (" + platform::SystemErrorText(refused.error) + ")";
}

std::string SavedGame::NotWrittenText(const platform::WriteOutcome& refused) {
    std::string text = kNotWrittenText;
    text.replace(text.find("%s"), 2, CauseWords(refused));
    return text;
}

SavedGame::Outcome SavedGame::SaveToFile(const std::string& path) { return SaveOver(path); }

SavedGame::Outcome SavedGame::LoadFromFile(const std::string& path, uint8_t speed,
                                           const std::function<void()>& beforeSwitch) {
    if (IsNetworkGame()) return {false, kNetworkLoadText};
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return {false, kMissingText};
    MemoryStream head(bytes.data(), static_cast<int32_t>(std::min<size_t>(bytes.size(), 6)));
    if (!HasSavedGameHead(head)) return {false, kNotSavedGameText};
    // Not damaged: the player keeps it for the game that wrote it.
    if (const int32_t newer = NewerVersionOf(bytes)) return {false, NewerVersionText(newer)};
    MemoryStream stream(std::move(bytes));
    // The player is told the save is damaged; the debug output and the caller learn what failed.
    const auto refused = [&path](std::string detail) {
        DebugReport(ReportType::Error, "Saved game " + path + " not loaded: " + detail + "\n");
        return Outcome{false, kDamagedText, std::move(detail)};
    };
    try {
        LoadGameFromStream(stream, speed, beforeSwitch);
    } catch (const FormatException& error) {
        return refused(error.Describe());
    } catch (const Exception& error) {
        return refused(error.GetMessage()[0] ? error.GetMessage() : "refused");
    } catch (const std::exception& error) {
        return refused(error.what());
    }
    return {true, kLoadedText};
}

SavedGame::Outcome SavedGame::Save(std::string_view name) {
    if (gFolder.empty()) return {false, kSavingOffText};
    if (!IsValidName(name)) return {false, kBadNameText};
    std::error_code error;
    std::filesystem::create_directories(gFolder, error);
    return SaveOver(PathOf(name));
}

SavedGame::Outcome SavedGame::Load(std::string_view name, uint8_t speed, const std::function<void()>& beforeSwitch) {
    if (gFolder.empty()) return {false, kSavingOffText};
    if (!IsValidName(name)) return {false, kBadNameText};
    return LoadFromFile(PathOf(name), speed, beforeSwitch);
}

bool SavedGame::IsSavedGame(std::string_view name) {
    return !gFolder.empty() && IsValidName(name) && HoldsSavedGame(PathOf(name));
}

std::vector<std::string> SavedGame::ListSavedGames() {
    std::vector<std::string> names;
    if (gFolder.empty()) return names;
    // Named in the game's characters, as the player typed them.
    for (const std::string& name : platform::ListFolder(gFolder)) {
        if (IsSavedGame(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool SavedGame::Exists(std::string_view name) {
    return !gFolder.empty() && IsValidName(name) && platform::HostFile::Exists(PathOf(name));
}

const char* SavedGame::InTheWay(std::string_view name) {
    if (gFolder.empty() || !IsValidName(name)) return nullptr;
    return platform::NotAFileThere(PathOf(name));
}

bool SavedGame::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    // It would show as a blank row in the lists.
    if (name.find_first_not_of(' ') == std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F;
    });
}

void SavedGame::SetFolder(std::string folder) { gFolder = std::move(folder); }

const std::string& SavedGame::GetFolder() { return gFolder; }

// The only place a save's name becomes a path; the folder is the host's as it was given.
std::string SavedGame::PathOf(std::string_view name) { return platform::ResolvePathIn(gFolder, std::string(name), true); }
