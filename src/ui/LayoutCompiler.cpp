// The layout compiler and printer.
#include "ui/LayoutCompiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "foundation/BuildException.h"
#include "foundation/ClassRegistry.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/RecordInStream.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/Resource.h"
#include "foundation/Stream.h"
#include "foundation/StringC.h"
#include "foundation/StringListId.h"
#include "ui/PaneClass.h"

namespace {

// The fields every pane record begins with.
constexpr LayoutField kPaneFields[] = {
    {"id", LayoutFieldType::Int32},     {"left", LayoutFieldType::Int32},  {"top", LayoutFieldType::Int32},
    {"width", LayoutFieldType::Int32},  {"height", LayoutFieldType::Int32}, {"visible", LayoutFieldType::UInt8},
    {"enabled", LayoutFieldType::UInt8},
};
// On a layout line token 0 is the class and tokens 1 to 7 are these fields. WriteField and
// CheckFrame address them by those positions, so a change of the table's order must be carried
// over there.
constexpr int kPaneFieldCount = static_cast<int>(std::size(kPaneFields));
// The record holds a view's subpane count as a signed 16-bit number, and this is the largest it
// can take.
constexpr int32_t kMaxSubpanes = 0x7FFF;

// For a number, text keeps the digits as written, for use in messages; for a quoted text it holds
// the content without quotes and escapes.
struct Token {
    enum class Kind { Number, Text, Word, Open, Close };
    Kind kind;
    std::string text;
    int64_t number = 0;
};

// Lines without tokens are dropped, so each kept line carries its own number in the source,
// counted from 1, for the messages.
struct Line {
    int number;
    std::vector<Token> tokens;
};

// Builds the "name:line: what" message of a refused layout. It keeps a reference to the name, so
// the string must outlive it; CompileText's parameter does.
class Refusal {
public:
    Refusal(const std::string& name) : name_(name) {}
    [[noreturn]] void At(int line, const std::string& what) const {
        throw BuildException(LayoutCompiler::kBadLayout, name_ + ":" + std::to_string(line) + ": " + what);
    }

private:
    const std::string& name_;
};

bool IsWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Cuts the text into lines and each line into tokens, refusing what no token can start with.
// Whether the tokens make sense together is left to Compiler.
std::vector<Line> SplitLines(std::string_view text, const Refusal& refuse) {
    std::vector<Line> lines;
    int number = 0;
    size_t at = 0;
    // The <= gives the piece after the last line break a turn too, even when empty; at then
    // becomes size + 1 and the loop ends.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        ++number;
        Line parsed{number, {}};
        size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '@' || c == '~') {
                // The rest of the line is a comment. Inside quotes these characters are ordinary,
                // as the text branch consumes them first.
                break;
            } else if (c == '{' || c == '}') {
                parsed.tokens.push_back({c == '{' ? Token::Kind::Open : Token::Kind::Close, std::string(1, c)});
                ++i;
            } else if (c == '"') {
                std::string value;
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    char ch = line[i++];
                    if (ch == '"') {
                        closed = true;
                        break;
                    }
                    // The escaped character replaces the backslash: "a\"b" in the layout yields
                    // a"b. The test of i before reading line[i] also covers a backslash at the
                    // line's end.
                    if (ch == '\\') {
                        if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                            refuse.At(number, "only \\\" and \\\\ may follow a backslash");
                        }
                        ch = line[i++];
                    }
                    value.push_back(ch);
                }
                if (!closed) refuse.At(number, "a text without its closing quote");
                if (value.size() > static_cast<size_t>(Stream::kMaxStringLength)) refuse.At(number, "a text too long");
                parsed.tokens.push_back({Token::Kind::Text, std::move(value)});
            } else if (IsDigit(c) || (c == '-' && i + 1 < line.size() && IsDigit(line[i + 1]))) {
                // A minus sign gets here only with a digit behind it; a lone one falls through to
                // the unexpected character.
                size_t start = i++;
                while (i < line.size() && IsDigit(line[i])) ++i;
                std::string digits(line.substr(start, i - start));
                // Twelve characters, sign included, always fit std::stoll. A number such as
                // 4294967296 passes here and is refused by the range check in WriteField.
                if (digits.size() > 12) refuse.At(number, "the number " + digits + " is too large");
                // Without this, 12abc would split into a number and a word and be reported less
                // clearly, as an extra field.
                if (i < line.size() && (IsWordStart(line[i]) || line[i] == '.')) {
                    refuse.At(number, "a number runs into other characters");
                }
                parsed.tokens.push_back({Token::Kind::Number, digits, std::stoll(digits)});
            } else if (IsWordStart(c)) {
                size_t start = i++;
                while (i < line.size() && (IsWordStart(line[i]) || IsDigit(line[i]))) ++i;
                parsed.tokens.push_back({Token::Kind::Word, std::string(line.substr(start, i - start))});
            } else {
                refuse.At(number, std::string("unexpected character '") + c + "'");
            }
        }
        if (!parsed.tokens.empty()) lines.push_back(std::move(parsed));
        at = end + 1;
    }
    return lines;
}

// Turns the lines into a record by recursive descent: Run starts Pane on the window, Pane writes
// one line's fields and calls Subpanes for its children, which calls Pane again. They share the
// line cursor next_, the output stream, and the ids and captions gathered on the way.
class Compiler {
public:
    Compiler(std::vector<Line> lines, const Refusal& refuse) : lines_(std::move(lines)), refuse_(refuse) {}

    LayoutCompiler::Compiled Run() {
        if (lines_.empty()) refuse_.At(1, "no window in the layout");
        LayoutCompiler::Compiled compiled;
        const Line& first = lines_.front();
        const PaneClass* root = ClassOf(first);
        if (root->classId != LayoutCompiler::kWindowClassId) refuse_.At(first.number, "the layout must begin with a Window");
        // Read before the line is checked: a token that is no number gives 0 here, and Pane then
        // refuses the line. Pane also checks that the id fits 32 bits, so the range test after it
        // sees the true value.
        compiled.windowId = static_cast<int32_t>(first.tokens.size() > 1 ? first.tokens[1].number : 0);
        Pane(0);
        // Pane(0) consumes the window up to its closing brace, so a line still waiting belongs to
        // no window.
        if (next_ < lines_.size()) refuse_.At(lines_[next_].number, "a second window, or a line after the window's \"}\"");
        if (compiled.windowId < 0 || compiled.windowId > LayoutCompiler::kMaxWindowId) {
            refuse_.At(first.number, "a window id must lie in 0 to 65535");
        }
        compiled.record = out_.TakeBytes();
        compiled.captions = std::move(captions_);
        return compiled;
    }

private:
    const PaneClass* ClassOf(const Line& line) {
        const Token& head = line.tokens.front();
        const PaneClass* paneClass = nullptr;
        if (head.kind == Token::Kind::Word) {
            paneClass = FindPaneClass(head.text);
        } else if (head.kind == Token::Kind::Number) {
            // Clamped rather than cut to 32 bits, so that a huge number cannot wrap round to a
            // known class: 4294975302 would become 8006, but is looked up as 2147483647.
            paneClass = FindPaneClass(static_cast<int32_t>(std::clamp<int64_t>(head.number, INT32_MIN, INT32_MAX)));
        } else {
            refuse_.At(line.number, "a line must begin with a pane class");
        }
        if (paneClass == nullptr) refuse_.At(line.number, "unknown pane class " + head.text);
        return paneClass;
    }

    // Checks the number of fields and the braces before it writes any of the line; the values are
    // checked one by one as they are written.
    void Pane(int depth) {
        // The cursor moves past this line at once, so Subpanes finds the first child at next_. The
        // reference stays valid because lines_ does not change during the run.
        const Line& line = lines_[next_++];
        const PaneClass* paneClass = ClassOf(line);
        if (depth > LayoutCompiler::kMaxDepth) refuse_.At(line.number, "views nested too deep");
        const bool isView = paneClass->IsView();
        // Counts the fields without the class and the opening brace: a class, seven numbers and a
        // "{" make 9 tokens, so 8 and then 7.
        int given = static_cast<int>(line.tokens.size()) - 1;
        const bool opens = given > 0 && line.tokens.back().kind == Token::Kind::Open;
        if (opens) --given;
        for (int i = 1; i <= given; ++i) {
            if (line.tokens[i].kind == Token::Kind::Open || line.tokens[i].kind == Token::Kind::Close) {
                refuse_.At(line.number, "a brace in the middle of a line");
            }
        }
        // The fields this line must hold, groups laid out by the counts the line gives.
        const std::vector<const LayoutField*> fields = Flatten(*paneClass, line, given);
        // A Subpanes entry has no token on this line; its children stand on the lines that follow.
        const int expected = static_cast<int>(std::count_if(
            fields.begin(), fields.end(), [](const LayoutField* f) { return f->type != LayoutFieldType::Subpanes; }));
        const std::string className = paneClass->name;
        if (given < expected) {
            int index = 0;
            const LayoutField* missing = fields.front();
            for (const LayoutField* f : fields) {
                if (f->type == LayoutFieldType::Subpanes) continue;
                // Stops at the first field without a token: with 5 given, index 5 is visible,
                // which the message then names.
                if (index++ == given) {
                    missing = f;
                    break;
                }
            }
            refuse_.At(line.number, className + " is missing its field " + missing->name + " (" + std::to_string(expected) +
                                        " fields after the class, found " + std::to_string(given) + ")");
        }
        if (given > expected) {
            refuse_.At(line.number, "an extra field after the " + std::to_string(expected) + " fields of " + className);
        }
        if (isView && !opens) refuse_.At(line.number, className + " is a view: its line ends with \"{\"");
        if (!isView && opens) refuse_.At(line.number, className + " holds no subpanes");

        // The record starts with the class id, followed by the fields in table order;
        // Printer::Pane reads them back in the same order.
        out_.WriteInt(paneClass->classId);
        int field = 1;
        for (const LayoutField* f : fields) {
            if (f->type == LayoutFieldType::Subpanes) {
                // The children go into the record where the class lists them, even if more of its
                // own fields follow. The token index stays put, as they use none on this line.
                Subpanes(line, depth);
                continue;
            }
            WriteField(line, *f, field++);
            // True once, right after the seventh field. By then WriteField has made sure that the
            // frame's four tokens are numbers.
            if (field == kPaneFieldCount + 1) CheckFrame(line);
        }
    }

    // The pane fields and the class's own, each group as its count and its runs. A count that
    // is missing lays out no runs (the line is then refused as short); one out of range is
    // refused here.
    std::vector<const LayoutField*> Flatten(const PaneClass& paneClass, const Line& line, int given) const {
        std::vector<const LayoutField*> fields;
        for (const LayoutField& f : kPaneFields) fields.push_back(&f);
        // The position of the last token laid out so far. A group whose count stands at token 8,
        // with 2 runs of 3 fields, takes tokens 9 to 14, and the next field is token 15.
        int tokens = kPaneFieldCount;
        for (const LayoutField& f : paneClass.fields) {
            fields.push_back(&f);
            if (f.type == LayoutFieldType::Subpanes) continue;
            ++tokens;
            // The second test keeps the lookup below inside the fields given, so it reads neither
            // past the line nor the opening brace as a count.
            if (f.type != LayoutFieldType::Group || tokens > given) continue;
            const Token& count = line.tokens[static_cast<size_t>(tokens)];
            if (count.kind != Token::Kind::Number || count.number < 0 || count.number > LayoutField::kMaxGroupCount) {
                refuse_.At(line.number, std::string("field ") + f.name + " counts 0 to " +
                                            std::to_string(LayoutField::kMaxGroupCount) + " runs, not " + count.text);
            }
            for (int64_t run = 0; run < count.number; ++run) {
                for (int32_t i = 0; i < f.groupSize; ++i) {
                    fields.push_back(&f.group[i]);
                    ++tokens;
                }
            }
        }
        return fields;
    }

    void Subpanes(const Line& opening, int depth) {
        // The number of children is known only after they are written, so a 0 holds its place.
        // Afterwards the stream goes back to countAt, puts in the count and returns to the end,
        // where further fields are appended.
        const int32_t countAt = out_.Tell();
        out_.WriteShort(0);
        int32_t count = 0;
        for (;;) {
            // Blames the line that opened the view, as the lines have run out and there is none
            // left to point at.
            if (next_ >= lines_.size()) refuse_.At(opening.number, "the \"{\" of this line is never closed");
            const Line& line = lines_[next_];
            if (line.tokens.front().kind == Token::Kind::Close) {
                if (line.tokens.size() > 1) refuse_.At(line.number, "an extra field after \"}\"");
                ++next_;
                break;
            }
            if (++count > kMaxSubpanes) refuse_.At(line.number, "more subpanes than a view can hold");
            Pane(depth + 1);
        }
        const int32_t end = out_.Tell();
        out_.Seek(countAt);
        out_.WriteShort(static_cast<int16_t>(count));
        out_.Seek(end);
    }

    // Checks one token against its field's type and range, writes it in the field's width, and
    // notes captions and pane ids. The index is the token's position on the line.
    void WriteField(const Line& line, const LayoutField& field, int index) {
        const Token& token = line.tokens[index];
        if (field.type == LayoutFieldType::String) {
            if (token.kind != Token::Kind::Text) refuse_.At(line.number, std::string("field ") + field.name + " takes a text in quotes");
            out_.WriteString(StringC(token.text.data(), static_cast<int>(token.text.size())));
            return;
        }
        if (token.kind != Token::Kind::Number) {
            refuse_.At(line.number, std::string("field ") + field.name + " takes a number, not " + token.text);
        }
        // The range for 32-bit fields and group counts; the narrower types replace it below.
        int64_t lowest = INT32_MIN;
        int64_t highest = INT32_MAX;
        switch (field.type) {
        case LayoutFieldType::Int16: lowest = INT16_MIN; highest = INT16_MAX; break;
        case LayoutFieldType::UInt16: lowest = 0; highest = UINT16_MAX; break;
        case LayoutFieldType::UInt8: lowest = 0; highest = UINT8_MAX; break;
        default: break;
        }
        // The pane's states are flags.
        if (index == 6 || index == 7) highest = 1;
        if (token.number < lowest || token.number > highest) {
            refuse_.At(line.number, std::string("field ") + field.name + " must lie in " + std::to_string(lowest) + " to " +
                                        std::to_string(highest) + ", not " + token.text);
        }
        // Loses nothing, because the range check has passed.
        const auto value = static_cast<int32_t>(token.number);
        switch (field.type) {
        case LayoutFieldType::Int16: out_.WriteShort(static_cast<int16_t>(value)); break;
        case LayoutFieldType::UInt16: out_.WriteUShort(static_cast<uint16_t>(value)); break;
        case LayoutFieldType::UInt8: out_.WriteUChar(static_cast<uint8_t>(value)); break;
        default: out_.WriteInt(value); break;
        }
        // A list field comes before the entry field that goes with it.
        if (field.names == LayoutFieldNames::StringList) list_ = value;
        // The entry is paired with the list value seen last. With list 0 nothing is collected, so
        // BuildViewData has no caption to check.
        if (field.names == LayoutFieldNames::ListEntry && list_ != 0) captions_.push_back({list_, value, line.number});
        // Token 1 is the pane's id. The set covers the whole window, nested views included, so an
        // id may not repeat at another depth either.
        if (index == 1 && !ids_.insert(value).second) {
            refuse_.At(line.number, "pane id " + std::to_string(value) + " is used twice in this window");
        }
    }

    // Tests each pane against the screen, not against the view that holds it. The sums are 64-bit,
    // so large values cannot overflow: left 600 with width 40 reaches 640 and fits, width 41 is
    // refused.
    void CheckFrame(const Line& line) {
        const int64_t left = line.tokens[2].number;
        const int64_t top = line.tokens[3].number;
        const int64_t width = line.tokens[4].number;
        const int64_t height = line.tokens[5].number;
        if (left < 0 || top < 0 || width < 0 || height < 0 || left + width > LayoutCompiler::kScreenWidth ||
            top + height > LayoutCompiler::kScreenHeight) {
            refuse_.At(line.number, "the frame (" + std::to_string(left) + ", " + std::to_string(top) + ", " +
                                        std::to_string(width) + " x " + std::to_string(height) +
                                        ") does not lie inside the 640 x 480 screen");
        }
    }

    std::vector<Line> lines_;
    const Refusal& refuse_;
    // The next line to compile; Pane and Subpanes advance it, and it never goes back.
    size_t next_ = 0;
    MemoryStream out_;
    std::set<int32_t> ids_;
    int32_t list_ = 0;
    // In layout order, each with its line number, so a fault found later can still point at its
    // line.
    std::vector<LayoutCompiler::Caption> captions_;
};

// The printer: reads a record with the class table and writes its layout text.
class Printer {
public:
    explicit Printer(Stream& in) : in_(in) {}

    // Mirrors Compiler::Pane and must read the same fields in the same order and widths, since the
    // record carries no field names or types. An unknown class or a bad count ends in a
    // FormatException, as the rest could not be lined up.
    std::string Pane(int depth) {
        if (depth > LayoutCompiler::kMaxDepth) throw FormatException();
        int32_t classId = 0;
        in_.ReadInt(classId);
        const PaneClass* paneClass = FindPaneClass(classId);
        if (paneClass == nullptr) throw FormatException();
        const std::string indent(static_cast<size_t>(depth), '\t');
        std::string line = indent + paneClass->name;
        for (const LayoutField& field : kPaneFields) line.append("\t").append(Field(field));
        // Children are kept apart from the line: the record may hold them between the view's own
        // fields, but the text shows them after the complete line.
        std::string children;
        for (const LayoutField& field : paneClass->fields) {
            if (field.type == LayoutFieldType::Group) {
                int32_t count = 0;
                in_.ReadInt(count);
                // Tested before the loop, so a damaged count cannot drive it.
                if (count < 0 || count > LayoutField::kMaxGroupCount) throw FormatException();
                line.append("\t").append(std::to_string(count));
                for (int32_t run = 0; run < count; ++run) {
                    for (int32_t i = 0; i < field.groupSize; ++i) {
                        line.append("\t").append(Field(field.group[i]));
                    }
                }
                continue;
            }
            if (field.type != LayoutFieldType::Subpanes) {
                line.append("\t").append(Field(field));
                continue;
            }
            int16_t count = 0;
            in_.ReadShort(count);
            if (count < 0) throw FormatException();
            // The counter cannot overflow: the count is at most 32767, and the loop ends when i
            // reaches it.
            for (int16_t i = 0; i < count; ++i) children += Pane(depth + 1);
        }
        if (!paneClass->IsView()) return line + "\n";
        return line + "\t{\n" + children + indent + "}\n";
    }

private:
    // Reads exactly as many bytes as WriteField writes for the type; a different width would shift
    // all the fields after it.
    std::string Field(const LayoutField& field) {
        switch (field.type) {
        case LayoutFieldType::Int16: { int16_t v = 0; in_.ReadShort(v); return std::to_string(v); }
        case LayoutFieldType::UInt16: { uint16_t v = 0; in_.ReadUShort(v); return std::to_string(v); }
        case LayoutFieldType::UInt8: { uint8_t v = 0; in_.ReadUChar(v); return std::to_string(v); }
        case LayoutFieldType::String: {
            StringC value;
            in_.ReadString(value);
            std::string quoted = "\"";
            for (char c : value.Chars()) {
                // A line break would end the layout line in the middle of the text.
                if (c == '\n' || c == '\r') throw FormatException();
                // The two characters SplitLines accepts after a backslash, so the printed text
                // compiles back to the same string: a"b is printed as "a\"b".
                if (c == '"' || c == '\\') quoted += '\\';
                quoted += c;
            }
            return quoted + "\"";
        }
        default: { int32_t v = 0; in_.ReadInt(v); return std::to_string(v); }
        }
    }

    Stream& in_;
};

std::string ReadWholeFile(const std::string& path) {
    // Binary mode leaves carriage returns in the text; SplitLines skips them between tokens.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BuildException(BuildException::kMissingFile, path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

LayoutCompiler::Compiled LayoutCompiler::CompileText(std::string_view text, const std::string& name) {
    Refusal refuse(name);
    // The whole text is split first, so a bad character on the last line is reported before a
    // wrong field on the first.
    Compiler compiler(SplitLines(text, refuse), refuse);
    return compiler.Run();
}

// Compiles a layout, has the pane classes read the record and write it again, and adds the window
// to the file only if the bytes come back unchanged.
void LayoutCompiler::CompileViewFile(ResFile& viewFile, const std::string& path) {
    Compiled compiled = CompileText(ReadWholeFile(path), path);
    MemoryStream in(compiled.record);
    std::unique_ptr<Persistent> object;
    try {
        object = ReadObject(in);
    } catch (const Exception& e) {
        // Thrown anew to name the layout file, which the inner exception does not know.
        throw BuildException(kBadLayout, path + ": the window's classes cannot read it: " + e.GetMessage());
    }
    MemoryStream written;
    WriteObject(written, *object);
    // The class table and the classes' own Read and Write must agree on every record.
    if (in.Tell() != in.GetSize() || written.GetBytes() != compiled.record) {
        throw BuildException(kBadLayout, path + ": a pane class reads or writes other fields than its layout lists");
    }
    auto* window = dynamic_cast<Resource*>(object.get());
    if (window == nullptr) throw BuildException(kBadLayout, path + ": the window is no resource");
    // Given up only after the cast has succeeded; on the throw above, object still frees the
    // window. From here the new unique_ptr owns it under its Resource type.
    object.release();
    viewFile.AddResource(std::unique_ptr<Resource>(window), kTagView, compiled.windowId);
}

// Returns an empty string for a caption in order. An entry must lie within both the string data
// and what the code declares; entries count from 0, so a list of 5 strings takes 0 to 4.
std::string LayoutCompiler::CaptionFault(const Caption& caption, const CaptionLists& lists) {
    const std::string named = "list " + std::to_string(caption.list) + " entry " + std::to_string(caption.entry);
    const int32_t strings = lists.stringsIn(caption.list);
    if (strings < 0) return named + ": the string data has no list " + std::to_string(caption.list);
    if (caption.entry < 0 || caption.entry >= strings) {
        return named + ": list " + std::to_string(caption.list) + " holds " + std::to_string(strings) + " strings";
    }
    int32_t declared = 0;
    for (const StringListId* list : lists.declared) {
        // A list may be declared more than once; the largest declaration counts. With 3 and 7
        // entries, entry 6 passes and 7 does not.
        if (list->GetId() == caption.list) declared = std::max(declared, list->GetEntries());
    }
    if (declared == 0) return named + ": no code declares list " + std::to_string(caption.list);
    if (caption.entry >= declared) {
        return named + ": the code declares " + std::to_string(declared) + " entries of list " +
               std::to_string(caption.list);
    }
    return {};
}

// Rebuilds the view file from the layouts directly inside the folder. Any fault throws before the
// final Write is reached.
void LayoutCompiler::BuildViewData(ResFile& viewFile, const std::string& folder, const CaptionLists* lists) {
    if (!std::filesystem::is_directory(folder)) throw BuildException(BuildException::kMissingFolder, folder);
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == kLayoutExtension) paths.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting makes the order of the resources, and which fault is
    // reported first, the same on each run.
    std::sort(paths.begin(), paths.end());
    viewFile.ReleaseAll();
    std::set<int32_t> windowIds;
    for (const std::string& path : paths) {
        // Compiled here for its id and captions, so both are checked before CompileViewFile
        // compiles the layout again and adds the window.
        const Compiled compiled = CompileText(ReadWholeFile(path), path);
        if (!windowIds.insert(compiled.windowId).second) {
            throw BuildException(kBadLayout, path + ": window " + std::to_string(compiled.windowId) + " is laid out twice");
        }
        for (const Caption& caption : compiled.captions) {
            // Without lists the captions go unchecked.
            if (lists == nullptr) break;
            if (const std::string fault = CaptionFault(caption, *lists); !fault.empty()) {
                throw BuildException(kBadLayout, path + ":" + std::to_string(caption.line) + ": " + fault);
            }
        }
        CompileViewFile(viewFile, path);
    }
    viewFile.Write();
}

// Stops after one window and leaves the stream there; bytes that follow are not looked at.
std::string LayoutCompiler::PrintView(Stream& record) {
    Printer printer(record);
    return printer.Pane(0);
}

std::string LayoutCompiler::PrintView(const std::vector<uint8_t>& record) {
    MemoryStream in(record);
    std::string text = PrintView(in);
    // This overload is given one whole record, so bytes left over mean that it does not match the
    // class table.
    if (in.Tell() != in.GetSize()) throw FormatException();
    return text;
}
