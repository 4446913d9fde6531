// Compiles the designers' readable window layouts into 'VIEW' records and prints records back as
// layout text. It refuses a layout it cannot compile exactly, naming the file and line.
//
// A layout file holds one window. Each line is one pane: its class (name or class id), then its
// fields in record order: id, left, top, width, height, visible, enabled, then the class's own
// fields. Numbers are decimal; texts are in double quotes (\" and \\ inside). A view's line ends
// with "{" and its subpanes follow, one per line, until a line holding "}". '@' or '~' starts a
// comment that runs to the end of the line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ResFile;
class Stream;
class StringListId;

class LayoutCompiler {
public:
    static constexpr const char* kBadLayout = "Bad window layout";
    static constexpr const char* kLayoutExtension = ".lay";
    static constexpr int32_t kWindowClassId = 8000;
    static constexpr int32_t kScreenWidth = 640;
    static constexpr int32_t kScreenHeight = 480;
    // Views inside views; deeper nesting is refused (reading it back would recurse as deep).
    static constexpr int kMaxDepth = 8;
    static constexpr int32_t kMaxWindowId = 0xFFFF;

    // A string list entry a pane's caption names, and the line that names it.
    struct Caption {
        int32_t list = 0;
        int32_t entry = 0;
        int line = 0;
    };

    struct Compiled {
        int32_t windowId = 0;
        // The window's class id, then its record: what the class registry reads.
        std::vector<uint8_t> record;
        // Every caption of a list (list 0 is none).
        std::vector<Caption> captions;
    };

    // The string lists captions may name: lists of the string data (stringsIn gives how many
    // strings a list holds, -1 for one the data lacks) that the code declares, so that a read of
    // the caption is a read of the code's (a list no code reads is text no one keeps up).
    struct CaptionLists {
        std::function<int32_t(int32_t list)> stringsIn;
        std::vector<const StringListId*> declared;
    };

    // Throws BuildException (kBadLayout, "name:line: what is wrong") for a layout it refuses: a
    // missing or extra field, a number out of its field's range, an unknown class, a duplicate
    // pane id, a frame outside the 640 x 480 screen, a stray or missing brace, no window or two.
    static Compiled CompileText(std::string_view text, const std::string& name);

    // Compiles one file, makes the window through the class registry, checks that it reads the
    // record whole and writes it back byte for byte, and adds it to the view file under its id.
    static void CompileViewFile(ResFile& viewFile, const std::string& path);

    // Empties the view file, compiles every layout file of the folder in name order, writes it.
    // With lists, every caption must name an entry of a list in the data that the code declares,
    // or the layout is refused naming the file, the line and the list and entry (kBadLayout);
    // without (the toolkit's own tests, which have no data) captions are not checked.
    static void BuildViewData(ResFile& viewFile, const std::string& folder, const CaptionLists* lists);
    // The refusal of a caption, in words; empty when its list and entry are there and declared.
    static std::string CaptionFault(const Caption& caption, const CaptionLists& lists);

    // The layout text of a record (class id first). Every class id, count and length is checked:
    // a record it cannot read throws FormatException.
    static std::string PrintView(Stream& record);
    static std::string PrintView(const std::vector<uint8_t>& record);
};
