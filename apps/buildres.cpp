// buildres: compiles the game's data files into a run folder from the designers' inputs and the
// generated art.
//
//   buildres [--art <art folder>] [--inputs <text input folder>] --out <run folder> [operation...]
//
// Operations: "palettes" (Data\PalData), "pictures" (all ten Image\*.img files) or one picture
// file by name: main, universe, planets, combat, ships, infra, advisors, tech, empire, surface;
// from the text inputs "texts" (all six data files below) or one of them: hulldata, techdata,
// strdata, gamedata, shipdata, viewdata (shipdata reads the run folder's hull and technology
// files, viewdata its string file: the lists the captions name). Without an operation every one
// whose folder is given runs. Each file is written whole or not at all; the first failure stops
// the run with the name of what is missing, and takes away the folders the run made. Every
// folder given is checked before anything is made.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "AsksForHelp.h"
#include "foundation/BuildException.h"
#include "foundation/Exception.h"
#include "foundation/PictureBuilder.h"
#include "foundation/HullRes.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/StringC.h"
#include "foundation/StringListId.h"
#include "foundation/Strlist.h"
#include "foundation/Techres.h"
#include "foundation/TextBuilder.h"
#include "game/RegisterClassFactories.h"
#include "platform/HostFile.h"
#include "platform/OwnOutput.h"
#include "rules/RaceResource.h"
#include "rules/Tech.h"
#include "ui/LayoutCompiler.h"
#include "shell/RegisterScreenPaneClasses.h"
#include "ui/RegisterPaneClasses.h"
#include "universe/ShipResource.h"
#include "wiring/WireModel.h"

// The data compiler, below the floors that define the records' classes, knows them by id.
static_assert(TextBuilder::kFirstTechClassId == Tech::kFirstKindClassId);
static_assert(TextBuilder::kLastTechClassId == Tech::kLastKindClassId);
static_assert(TextBuilder::kRaceClassId == RaceResource::kClassId);
static_assert(TextBuilder::kShipClassId == ShipResource::kClassId);

namespace {

struct Settings {
    std::string art;
    std::string out;
    std::string inputs;  // the text inputs' folder, for the operations that read them
    std::vector<std::string> operations;
};

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: buildres [--art <art folder>] [--inputs <text input folder>] --out <run folder> "
                 "[operation...] | --help\n"
                 "operations: palettes, pictures, main, universe, planets, combat, ships, infra, advisors, "
                 "tech, empire, surface, texts, hulldata, techdata, strdata, gamedata, shipdata, viewdata\n");
}

bool ParseArguments(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A folder is never a word that begins with a dash: "--out --help" asks for no folder.
        if ((arg == "--art" || arg == "--out" || arg == "--inputs") && i + 1 < argc && argv[i + 1][0] != '\0' &&
            argv[i + 1][0] != '-') {
            std::string& target = arg == "--art" ? settings.art : arg == "--out" ? settings.out : settings.inputs;
            target = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            settings.operations.push_back(arg);
        } else {
            return false;
        }
    }
    return !settings.out.empty();
}

// The outermost folders this run made, taken away again when it fails.
std::vector<std::filesystem::path> madeFolders;

// Makes a folder and those above it that are missing, remembering the outermost it made.
void MakeFolder(const std::filesystem::path& folder) {
    std::filesystem::path outermost;
    for (std::filesystem::path at = folder; !at.empty() && !std::filesystem::exists(at); at = at.parent_path()) {
        outermost = at;
        if (at == at.parent_path()) break;
    }
    if (!outermost.empty()) madeFolders.push_back(std::filesystem::absolute(outermost));
    std::filesystem::create_directories(folder);
}

void RemoveMadeFolders() {
    for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder) {
        std::error_code error;
        std::filesystem::remove_all(*folder, error);
    }
}

// What is wrong with a folder given on the command line, in words; empty when it is a folder.
std::string FolderFault(const char* what, const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return std::string(what) + " " + folder + " does not exist";
    if (!std::filesystem::is_directory(folder, error)) return std::string(what) + " " + folder + " is not a folder";
    return {};
}

// The path of a data file, by its game name, under the run folder (the host's path as given);
// its folder is made when missing.
StringC TargetPath(const Settings& settings, const std::string& gameName) {
    const std::string path = platform::ResolvePathIn(settings.out, gameName);
    MakeFolder(std::filesystem::path(path).parent_path());
    return StringC(path.c_str());
}

void BuildPictureFile(const Settings& settings, int kind) {
    PictureBuilder builder(settings.art);
    ResFile file;
    file.SetPath(TargetPath(settings, PictureBuilder::InputsOf(kind).file));
    builder.BuildPictureFile(kind, file);
}

void BuildPalettes(const Settings& settings) {
    PictureBuilder builder(settings.art);
    ResFile file;
    file.SetPath(TargetPath(settings, PictureBuilder::kPaletteFile));
    builder.BuildPaletteData(file);
}

template <int Kind>
void BuildKind(const Settings& settings) {
    BuildPictureFile(settings, Kind);
}

void BuildAllPictures(const Settings& settings) {
    for (int kind = 0; kind < PictureBuilder::kPictureFileKinds; ++kind) {
        BuildPictureFile(settings, kind);
    }
}

void BuildText(const Settings& settings, const char* target, void (TextBuilder::*build)(ResFile&)) {
    // Every list the code reads: this program links every floor whole, so each declaration of a
    // read is here.
    TextBuilder builder(settings.inputs, StringListId::All());
    ResFile file;
    file.SetPath(TargetPath(settings, target));
    (builder.*build)(file);
}

void BuildHullData(const Settings& settings) { BuildText(settings, TextBuilder::kHullFile, &TextBuilder::BuildHullData); }
void BuildTechData(const Settings& settings) { BuildText(settings, TextBuilder::kTechFile, &TextBuilder::BuildTechData); }
void BuildStringData(const Settings& settings) {
    BuildText(settings, TextBuilder::kStringFile, &TextBuilder::BuildStringData);
}
void BuildGameData(const Settings& settings) { BuildText(settings, TextBuilder::kGameFile, &TextBuilder::BuildGameData); }
// The window layouts are the "*.lay" files of the inputs' "views" folder. Their captions name
// string lists, so the run folder's string file must be there, and every list the code reads.
void BuildViewData(const Settings& settings) {
    const std::string stringPath = platform::ResolvePathIn(settings.out, TextBuilder::kStringFile);
    if (!std::filesystem::exists(stringPath)) throw BuildException(BuildException::kMissingFile, stringPath);
    ResFile strings(StringC(stringPath.c_str()), 0);
    LayoutCompiler::CaptionLists lists;
    lists.stringsIn = [&strings](int32_t list) {
        const auto* found = dynamic_cast<Strlist*>(strings.GetResource(kTagStringList, list, false));
        return found != nullptr ? found->GetCount() : -1;
    };
    lists.declared = StringListId::All();
    ResFile file;
    file.SetPath(TargetPath(settings, TextBuilder::kViewFile));
    LayoutCompiler::BuildViewData(file, settings.inputs + "/views", &lists);
}

// A design names its hull and technologies, so the run folder's hull and technology files are
// opened the way the game opens them: from the run folder as the working folder.
void BuildShipData(const Settings& settings) {
    Settings absolute = settings;
    absolute.inputs = std::filesystem::absolute(settings.inputs).string();
    absolute.out = std::filesystem::absolute(settings.out).string();
    MakeFolder(absolute.out);
    for (const char* file : {TextBuilder::kHullFile, TextBuilder::kTechFile}) {
        const std::string path = platform::ResolvePathIn(absolute.out, file);
        if (!std::filesystem::exists(path)) throw BuildException(BuildException::kMissingFile, path);
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(absolute.out);
    try {
        HullRes hulls;
        Techres techs;
        BuildText(absolute, TextBuilder::kShipFile, &TextBuilder::BuildShipData);
    } catch (...) {
        std::filesystem::current_path(previous);
        throw;
    }
    std::filesystem::current_path(previous);
}

// Designs need the hulls and technologies, so those come first.
void BuildAllTexts(const Settings& settings) {
    BuildHullData(settings);
    BuildTechData(settings);
    BuildStringData(settings);
    BuildGameData(settings);
    BuildShipData(settings);
    BuildViewData(settings);
}

// The folder an operation reads from.
enum class Source { Art, Inputs };

struct Operation {
    const char* name;
    Source source;
    void (*run)(const Settings&);
};

constexpr Operation kOperations[] = {
    {"palettes", Source::Art, BuildPalettes},   {"pictures", Source::Art, BuildAllPictures},
    {"main", Source::Art, BuildKind<0>},        {"universe", Source::Art, BuildKind<1>},
    {"planets", Source::Art, BuildKind<2>},     {"combat", Source::Art, BuildKind<3>},
    {"ships", Source::Art, BuildKind<4>},       {"infra", Source::Art, BuildKind<5>},
    {"advisors", Source::Art, BuildKind<6>},    {"tech", Source::Art, BuildKind<7>},
    {"empire", Source::Art, BuildKind<8>},      {"surface", Source::Art, BuildKind<9>},
    {"texts", Source::Inputs, BuildAllTexts},   {"hulldata", Source::Inputs, BuildHullData},
    {"techdata", Source::Inputs, BuildTechData}, {"strdata", Source::Inputs, BuildStringData},
    {"gamedata", Source::Inputs, BuildGameData}, {"shipdata", Source::Inputs, BuildShipData},
    {"viewdata", Source::Inputs, BuildViewData},
};

const Operation* FindOperation(const std::string& name) {
    for (const Operation& operation : kOperations) {
        if (name == operation.name) {
            return &operation;
        }
    }
    return nullptr;
}

// The builder's fixed messages for what is missing, in words.
std::string Describe(const BuildException& e) {
    if (std::strcmp(e.GetMessage(), BuildException::kMissingFolder) == 0) return "the folder " + e.GetName() + " does not exist";
    if (std::strcmp(e.GetMessage(), BuildException::kMissingFile) == 0) return "the file " + e.GetName() + " is missing";
    return std::string(e.GetMessage()) + ": " + e.GetName();
}

int RunOperation(const Operation& operation, const Settings& settings) {
    try {
        operation.run(settings);
        return 0;
    } catch (const BuildException& e) {
        std::fprintf(stderr, "buildres: %s\n", Describe(e).c_str());
    } catch (const Exception& e) {
        std::fprintf(stderr, "buildres: %s failed: %s\n", operation.name, e.GetMessage());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "buildres: %s failed: %s\n", operation.name, e.what());
    }
    return 1;
}

}  // namespace

namespace {

int Start(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        Usage(stdout);
        return 0;
    }
    Settings settings;
    if (!ParseArguments(argc, argv, settings)) {
        Usage(stderr);
        return 2;
    }
    for (const auto& [what, folder] : {std::pair{"the art folder", settings.art}, std::pair{"the input folder", settings.inputs}}) {
        if (folder.empty()) continue;
        if (const std::string fault = FolderFault(what, folder); !fault.empty()) {
            std::fprintf(stderr, "buildres: %s\n", fault.c_str());
            return 1;
        }
    }
    if (settings.operations.empty()) {
        if (!settings.art.empty()) settings.operations = {"palettes", "pictures"};
        if (!settings.inputs.empty()) settings.operations.push_back("texts");
    }
    RegisterClassFactories();
    WireModel();
    RegisterPaneClasses();
    RegisterScreenPaneClasses();
    // Every name is checked before anything is built.
    std::vector<const Operation*> operations;
    for (const std::string& name : settings.operations) {
        const Operation* operation = FindOperation(name);
        if (operation == nullptr) {
            std::fprintf(stderr, "buildres: unknown operation %s\n", name.c_str());
            Usage(stderr);
            return 2;
        }
        const std::string& folder = operation->source == Source::Art ? settings.art : settings.inputs;
        if (folder.empty()) {
            std::fprintf(stderr, "buildres: %s needs %s\n", name.c_str(),
                         operation->source == Source::Art ? "--art" : "--inputs");
            return 2;
        }
        operations.push_back(operation);
    }
    for (const Operation* operation : operations) {
        if (RunOperation(*operation, settings) != 0) {
            RemoveMadeFolders();
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::KeepOwnOutput();
    // A game played whole whose digest or counts were cut short is no success.
    return platform::OwnOutputStatus("buildres", Start(argc, argv));
}
