// Reads the game's sources for event numbers written by hand where a listener hears them.
//
// A broadcaster takes only the list's events (Event), so the compiler refuses a number sent as
// one. A listener hears an event as its number, beside the ids the controls broadcast, and the
// compiler cannot tell 1033 meant as an event from 24150 meant as a button. This check does: it
// takes the sources apart into tokens (comments and quoted text set aside, macros expanded),
// works out the value of every constant expression a listener compares with what it heard, and
// refuses one that comes to an event's number without naming the event. What a listener heard
// is followed from the first parameter of every OnCommand, whatever its name, into the functions
// it is handed to, the functions that return it, the variables, structs and containers that keep
// it and the tables it is looked up in; a number beside the message less a constant (a switch on
// message - 1000) is read as that much more. Where the message goes somewhere the check cannot
// follow (a handler or a lambda it cannot name, its address, arithmetic it cannot undo), the
// check refuses that rather than lose the message there.
//
// Refused, in every C++ file of src/, apps/, tests/, bench/, fuzz/ and tools/ but the list:
// - an event's number, in any spelling (decimal, hex, octal, binary, digit separators, suffixes,
//   a macro, a constant (given by =, braces or brackets) or an enumerator of the file's own or of
//   a header, a cast, a sum, a constexpr function), as a case label, compared with what a
//   listener heard, handed where a listener takes it (OnCommand, BroadcastId, a function a
//   listener hands its message to), or in a table or a list that a statement about the heard
//   message reads;
// - arithmetic on an event's name, in any order: the list promises names, not an order;
// - a constant named as an event of the list and given a number;
// - an event made outside the list (EventList, a cast to Event);
// - a heard message handed where the check cannot follow it.
// Usage: event_number_check <source root>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One lexical unit of a source. Quoted text and character literals arrive as kText with the text
// `""`, so nothing written inside quotes can match a name, a bracket or a number further on. A
// number the lexer cannot read as whole, such as 1.5, is still a kNumber but carries no value.
struct Token {
    enum Kind { kWord, kNumber, kPunct, kText } kind;
    std::string text;
    // First the line where the token starts in its file. After Expand, a token that came out of a
    // macro carries the line where the macro was used, which is the line a refusal has to point
    // at.
    int line = 0;
    std::optional<int64_t> value;  // a whole number's
};

// A #define as the lexer kept it. The function flag is needed beside params because a macro
// written F() has no parameters, yet must still be followed by a bracket to be expanded.
struct Macro {
    bool function = false;
    std::vector<std::string> params;
    std::vector<Token> body;
};

// A file as the later passes see it. The lines stay as they were read, for quoting in a refusal,
// while tokens is first filled by the lexer and then replaced by its macro-expanded form in
// ReadSources. Token indices kept elsewhere refer to the expanded form.
struct Source {
    std::string path;  // relative to the root
    std::vector<std::string> lines;
    std::vector<Token> tokens;
    std::vector<std::string> includes;
};

// The cast to unsigned char matters: isalpha and isalnum are undefined for a negative char, which
// a byte outside ASCII can be.
bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The value of a whole-number literal; none for a floating one.
std::optional<int64_t> NumberValue(std::string text) {
    // Digit separators go first, so that 1'033 and 1033 read the same and the prefix tests below
    // see plain characters.
    std::erase(text, '\'');
    int base = 10;
    size_t start = 0;
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        start = 2;
    } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
        base = 2;
        start = 2;
    } else if (text.size() > 1 && text[0] == '0') {
        // A leading zero means octal: 02011 is 2*512 + 0*64 + 1*8 + 1 = 1033. A lone 0 has one
        // character and falls through to base 10, with the same result.
        base = 8;
        start = 1;
    }
    size_t end = text.size();
    while (end > start && std::string("uUlLzZ").find(text[end - 1]) != std::string::npos) --end;
    // Nothing is left once prefix and suffix are gone. For 0u the zero itself was taken as the
    // octal prefix, so the value is 0; a bare 0x has no digits and no value.
    if (end == start) return base == 8 ? std::optional<int64_t>(0) : std::nullopt;
    int64_t value = 0;
    for (size_t i = start; i < end; ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        // This also turns floating literals away: in 1e5 the e counts as digit 14, which base 10
        // does not have, and the point of 1.5 already failed the digit test above.
        if (digit >= base) return std::nullopt;
        // Tested before the multiplication, so it cannot overflow: at most 2^56 times 16 plus 15
        // stays far below the int64 limit. A larger literal gets no value rather than a wrapped
        // one.
        if (value > (int64_t{1} << 56)) return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

// Turns a text into tokens in one pass from front to back. Directives make no tokens: a macro goes
// into the map the caller shares between files, and an include into the caller's list. Run may be
// called once per object, because pos_ and line_ are not reset.
class Lexer {
public:
    // The text is held by reference and the two outputs by pointer, so the three must outlive the
    // call of Run. A temporary string must not be passed.
    Lexer(const std::string& text, std::map<std::string, Macro>* macros, std::vector<std::string>* includes)
        : text_(text), macros_(macros), includes_(includes) {}

    std::vector<Token> Run() {
        std::vector<Token> out;
        // True until something other than white space is met on the line, so an indented # still
        // opens a directive while a # in the middle of a line becomes an ordinary token.
        bool lineStart = true;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
                lineStart = true;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
                continue;
            }
            if (lineStart && c == '#') {
                // Directive stops on the newline that ends the directive rather than behind it, so
                // the branch above counts that line and sets lineStart again.
                Directive();
                continue;
            }
            lineStart = false;
            // Comments are tried before Next, which would otherwise return their slashes and stars
            // as operators and their words as names.
            if (SkipComment()) continue;
            Token token;
            if (Next(token)) out.push_back(std::move(token));
        }
        return out;
    }

private:
    bool SkipComment() {
        // The loop stops at the newline without taking it, which leaves the line count to Run.
        // compare clamps to the end of the text, so a slash as the last character is no trouble.
        if (text_.compare(pos_, 2, "//") == 0) {
            while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            return true;
        }
        if (text_.compare(pos_, 2, "/*") == 0) {
            const size_t end = text_.find("*/", pos_ + 2);
            // An unclosed block comment runs to the end of the text. The newlines inside are
            // counted here, because Run does not see the characters that are jumped over.
            const size_t stop = end == std::string::npos ? text_.size() : end + 2;
            line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                                 text_.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
            pos_ = stop;
            return true;
        }
        return false;
    }

    void SkipQuoted(char quote) {
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != quote && text_[pos_] != '\n') {
            if (text_[pos_] == '\\') ++pos_;
            ++pos_;
        }
        ++pos_;
    }

    // One token from pos_; false for what makes none.
    bool Next(Token& token) {
        // Taken before anything is consumed, so a raw string that spans lines is reported at its
        // first line.
        token.line = line_;
        const char c = text_[pos_];
        if (IsWordStart(c)) {
            size_t end = pos_;
            while (end < text_.size() && IsWordChar(text_[end])) ++end;
            std::string word = text_.substr(pos_, end - pos_);
            // An encoding or raw prefix belongs to the literal when the quote follows at once.
            // Without this test L"x" would give a word L and then a text, and a raw string would
            // be read with the escape rules that do not apply to it.
            if (end < text_.size() && (text_[end] == '"' || text_[end] == '\'') &&
                (word == "u8" || word == "u" || word == "U" || word == "L" || word == "R" || word == "u8R" ||
                 word == "uR" || word == "UR" || word == "LR")) {
                pos_ = end;
                if (word.back() == 'R' && text_[end] == '"') {
                    const size_t open = text_.find('(', end);
                    // A raw string ends at its own delimiter: for R"ab(...)ab" the closing text is
                    // )ab", so quotes and brackets inside do not end it. When it is not found, the
                    // literal reaches to the end of the text.
                    const std::string close = ")" + text_.substr(end + 1, open - end - 1) + "\"";
                    const size_t stop = text_.find(close, open);
                    const size_t last = stop == std::string::npos ? text_.size() : stop + close.size();
                    line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                                         text_.begin() + static_cast<std::ptrdiff_t>(last), '\n'));
                    pos_ = last;
                } else {
                    SkipQuoted(text_[end]);
                }
                token.kind = Token::kText;
                token.text = "\"\"";
                return true;
            }
            token.kind = Token::kWord;
            token.text = std::move(word);
            pos_ = end;
            return true;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
            size_t end = pos_;
            while (end < text_.size()) {
                const char d = text_[end];
                // Letters are taken along with digits, which covers hex digits, the x and b of
                // prefixes, suffixes and exponents in one test. Whether the result is a whole
                // number is left to NumberValue.
                if (IsWordChar(d) || d == '.') {
                    ++end;
                } else if (d == '\'' && end + 1 < text_.size() && IsWordChar(text_[end + 1])) {
                    end += 2;
                } else if ((d == '+' || d == '-') && std::string("eEpP").find(text_[end - 1]) != std::string::npos &&
                           text_.compare(pos_, 2, "0x") != 0 && text_.compare(pos_, 2, "0X") != 0) {
                    ++end;
                } else {
                    break;
                }
            }
            token.kind = Token::kNumber;
            token.text = text_.substr(pos_, end - pos_);
            token.value = NumberValue(token.text);
            pos_ = end;
            return true;
        }
        if (c == '"' || c == '\'') {
            // Character literals are set aside like strings, so 'a' has no numeric value for the
            // check.
            SkipQuoted(c);
            token.kind = Token::kText;
            token.text = "\"\"";
            return true;
        }
        // Longer operators stand before their own beginnings, since the first match wins: <<=
        // before << and <=. A double > is left out on purpose of the match, so it comes as two
        // tokens and closes two template levels in Matching.
        static const char* const kLong[] = {"<<=", "...", "::", "->", "==", "!=", "<=", ">=", "&&", "||", "++",
                                            "--",  "<<",  "+=", "-=", "*=", "/=", "|=", "&=", "^=", "%="};
        for (const char* op : kLong) {
            if (text_.compare(pos_, std::char_traits<char>::length(op), op) == 0) {
                token.kind = Token::kPunct;
                token.text = op;
                pos_ += token.text.size();
                return true;
            }
        }
        token.kind = Token::kPunct;
        token.text = std::string(1, c);
        ++pos_;
        return true;
    }

    // A preprocessor line: a #define is kept as a macro, an #include "..." as an include.
    void Directive() {
        // The directive is first joined into one logical line, then taken apart by its first word.
        // Conditions are not evaluated: an #if or #else is dropped and the code of its branches is
        // lexed in full, so a number in any branch is seen.
        size_t end = pos_;
        std::string directive;
        while (end < text_.size() && text_[end] != '\n') {
            // A backslash before the newline continues the directive. It becomes a space, so that
            // the words on either side stay apart, and the line is counted here because Run will
            // not meet this newline.
            if (text_[end] == '\\' && end + 1 < text_.size() && text_[end + 1] == '\n') {
                directive += ' ';
                end += 2;
                ++line_;
                continue;
            }
            directive += text_[end++];
        }
        pos_ = end;
        // The search starts at 1 to step over the # itself, and so accepts blanks between it and
        // the word, as in # define. A # alone on its line is ignored.
        size_t at = directive.find_first_not_of(" \t", 1);
        if (at == std::string::npos) return;
        size_t wordEnd = at;
        while (wordEnd < directive.size() && IsWordChar(directive[wordEnd])) ++wordEnd;
        const std::string word = directive.substr(at, wordEnd - at);
        if (word == "include" || word == "include_next" || word == "import") {
            // An include in angle brackets has no quote and is left out, so Reach follows just the
            // quoted ones. If the opening quote is missing, close takes the same npos and nothing
            // is recorded.
            const size_t open = directive.find('"', wordEnd);
            const size_t close = open == std::string::npos ? open : directive.find('"', open + 1);
            if (close != std::string::npos) includes_->push_back(directive.substr(open + 1, close - open - 1));
            return;
        }
        if (word != "define") return;
        at = directive.find_first_not_of(" \t", wordEnd);
        if (at == std::string::npos || !IsWordStart(directive[at])) return;
        size_t nameEnd = at;
        while (nameEnd < directive.size() && IsWordChar(directive[nameEnd])) ++nameEnd;
        Macro macro;
        std::string rest = directive.substr(nameEnd);
        // The bracket must touch the name to open a parameter list. In #define BASE (1000) the
        // rest begins with a blank, so BASE is a plain macro whose body is (1000).
        if (!rest.empty() && rest[0] == '(') {
            macro.function = true;
            const size_t close = rest.find(')');
            std::stringstream params(rest.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            for (std::string param; std::getline(params, param, ',');) {
                // Parameters are trimmed because Expand compares them with whole words. An empty
                // list gives getline nothing to return, so F() has no parameters.
                param.erase(0, param.find_first_not_of(" \t"));
                param.erase(param.find_last_not_of(" \t") + 1);
                macro.params.push_back(param);
            }
            rest = close == std::string::npos ? "" : rest.substr(close + 1);
        }
        std::map<std::string, Macro> none;
        std::vector<std::string> noIncludes;
        // The body goes through a lexer of its own, which also drops a comment at the end of the
        // line. The throwaway containers keep anything that looks like a directive inside the body
        // out of the real ones.
        Lexer body(rest, &none, &noIncludes);
        // A provisional line for the body's tokens; Expand puts the line of the macro's use in its
        // place.
        body.line_ = line_;
        macro.body = body.Run();
        (*macros_)[directive.substr(at, nameEnd - at)] = std::move(macro);
    }

    // Not owned: the caller's string must stay alive and unchanged while the lexer runs.
    const std::string& text_;
    std::map<std::string, Macro>* macros_;
    std::vector<std::string>* includes_;
    size_t pos_ = 0;
    int line_ = 1;
};

// The tokens with every macro of the sources expanded, each expansion on the line of its use.
std::vector<Token> Expand(const std::vector<Token>& in, const std::map<std::string, Macro>& macros,
                          std::set<std::string>& active, int line) {
    std::vector<Token> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const Token& token = in[i];
        const auto found = token.kind == Token::kWord ? macros.find(token.text) : macros.end();
        // A macro already being expanded is left as a plain word, as the preprocessor does, so one
        // that mentions itself does not recurse for ever. The limit on active also bounds how deep
        // different macros may nest.
        if (found == macros.end() || active.count(token.text) != 0 || active.size() > 16) {
            out.push_back(token);
            if (line != 0) out.back().line = line;
            continue;
        }
        const Macro& macro = found->second;
        const int at = line != 0 ? line : token.line;
        std::vector<Token> body = macro.body;
        if (macro.function) {
            // A function-like macro without a bracket after it is not a use of the macro, so its
            // name goes through as an ordinary word.
            if (i + 1 >= in.size() || in[i + 1].text != "(") {
                out.push_back(token);
                continue;
            }
            // Arguments are split at commas outside inner brackets: F(a, g(b, c)) has the two
            // arguments a and g(b, c). The list starts with one empty argument, since the first
            // one has no comma before it.
            std::vector<std::vector<Token>> args(1);
            int depth = 0;
            size_t j = i + 2;
            for (; j < in.size(); ++j) {
                const std::string& t = in[j].text;
                if (in[j].kind == Token::kPunct && (t == "(" || t == "[" || t == "{")) ++depth;
                if (in[j].kind == Token::kPunct && (t == ")" || t == "]" || t == "}")) {
                    // A closing bracket at depth 0 is the one that ends the call; j stays on it
                    // for the jump further down.
                    if (depth == 0) break;
                    --depth;
                }
                if (depth == 0 && in[j].kind == Token::kPunct && t == ",") {
                    args.emplace_back();
                    continue;
                }
                args.back().push_back(in[j]);
            }
            std::vector<Token> substituted;
            for (const Token& part : body) {
                const auto param = std::find(macro.params.begin(), macro.params.end(), part.text);
                // Parameters are replaced by the argument's tokens as they stand, and macros
                // within them are expanded by the recursive call on the result. A parameter the
                // call gives no argument for keeps its name. The # and ## operators are dropped,
                // so their operands remain separate tokens.
                if (part.kind == Token::kWord && param != macro.params.end() &&
                    static_cast<size_t>(param - macro.params.begin()) < args.size()) {
                    const auto& arg = args[static_cast<size_t>(param - macro.params.begin())];
                    substituted.insert(substituted.end(), arg.begin(), arg.end());
                } else if (part.text != "#" && part.text != "##") {
                    substituted.push_back(part);
                }
            }
            body = std::move(substituted);
            // Continues after the closing bracket of the call, because its arguments have been
            // copied into the body and must not appear twice.
            i = j;
        }
        // Blocked just while its own body is expanded and released afterwards, so a second use of
        // the same macro later in the list is expanded again.
        active.insert(token.text);
        std::vector<Token> expanded = Expand(body, macros, active, at);
        active.erase(token.text);
        out.insert(out.end(), expanded.begin(), expanded.end());
    }
    return out;
}

// Words that cannot be a declared name, a called function or, with the exception Declares makes
// for const, the type before a name. This is how return Foo(x) is read as a call while int Foo(x)
// is read as a declaration.
const std::set<std::string> kKeywords = {"return",        "case",      "else",      "do",       "try",      "const",
                                         "override",      "noexcept",  "final",     "mutable",  "new",      "delete",
                                         "throw",         "sizeof",    "if",        "while",    "for",      "switch",
                                         "default",       "goto",      "co_return", "co_yield", "operator", "public",
                                         "private",       "protected", "typename",  "template", "using",    "namespace",
                                         "static_assert", "decltype",  "alignof",   "and",      "or",       "not"};

// Words taken as part of a type. With them int32_t(1033) is read as a cast rather than a call, and
// a parameter list that ends in one of them has an unnamed parameter. Event is among them, so it
// is not mistaken for a name that is being defined.
const std::set<std::string> kTypeWords = {"int",      "unsigned", "signed",    "long",    "short",    "char",
                                          "auto",     "const",    "constexpr", "std",     "size_t",   "int8_t",
                                          "int16_t",  "int32_t",  "int64_t",   "uint8_t", "uint16_t", "uint32_t",
                                          "uint64_t", "intptr_t", "ptrdiff_t", "Event",   "volatile"};

bool IsTypeWord(const std::string& word) {
    return kTypeWords.count(word) != 0 || (word.size() > 2 && word.compare(word.size() - 2, 2, "_t") == 0);
}

bool IsComparison(const std::string& t) {
    return t == "==" || t == "!=" || t == "<=" || t == ">=" || t == "<" || t == ">";
}

// The symbols * and & are included although they also form pointers and references, so a caller
// that looks at them has to tell the uses apart.
bool IsArithmetic(const std::string& t) {
    return t == "+" || t == "-" || t == "*" || t == "/" || t == "%" || t == "<<" || t == "|" || t == "^" || t == "&" ||
           t == "+=" || t == "-=" || t == "*=" || t == "/=" || t == "|=" || t == "&=" || t == "^=" || t == "%=" ||
           t == "<<=" || t == "++" || t == "--" || t == "~";
}

// Where a name's value stands, not the value itself: the tokens are worked out by ValueOf when
// someone asks. This lets all files be collected before any constant that leans on another file's
// constant is evaluated.
struct Definition {
    const Source* source = nullptr;
    std::string scope;                     // the enum, class, struct or namespace it stands in
    size_t begin = 0, end = 0;             // its value's tokens
    const Definition* previous = nullptr;  // an enumerator without a value: the one before, plus one
    bool first = false;                    // ... or 0
};

// One possible result of a constant expression. When named is true the number is a filler 0 and
// must not be compared; any operator applied to the value clears the flag, which is why kFoo + 1
// counts as a number and kFoo does not.
struct Value {
    int64_t number;
    bool named;  // an event of the list by its name, and nothing done to it
};

// A declaration or definition found in the sources, listed under its unqualified name. Unnamed
// parameters keep an empty entry, so an argument's position in a call can be used as the index
// here. For a bare declaration begin and end are both 0, and callers test end > begin before using
// the body.
struct Function {
    const Source* source;
    std::string name;
    std::vector<std::string> parameters;
    size_t begin, end;  // the body's braces; none for a declaration
};

// Holds the whole check. The list of events comes first, then the sources, then the places where
// names get values, then the spread of heard messages through names and functions, and last the
// comparison of the two. Later stages keep pointers and token indices into earlier ones, so
// sources and definitions must not be moved or changed once collected.
class Checker {
public:
    explicit Checker(fs::path root) : root_(std::move(root)) {}

    // Returns 0 when nothing is refused, and 1 for a refusal or for an event list that cannot be
    // read. The stages depend on each other in this order.
    int Run() {
        if (!ReadList()) return 1;
        ReadSources();
        // All files are collected before anything is evaluated, because a constant used in one
        // file may be defined in a header that sorts after it.
        for (const Source& source : sources_) CollectDefinitions(source);
        // Has to reach its end before Check starts: a function late in the last file can show that
        // a name in the first one holds a heard message.
        Follow();
        for (const Source& source : sources_) Check(source);
        for (const std::string& line : refusals_) std::cout << line << '\n';
        if (!refusals_.empty()) return 1;
        std::cout << "every event outside src/foundation/EventCodes.h is named, not numbered (" << sources_.size()
                  << " files, " << heardIn_.size() + heardEverywhere_.size() << " names of a heard message)\n";
        return 0;
    }

private:
    // Reads the list as plain text rather than through the lexer. An entry has the form X(kFoo,
    // 1033) on one line; several may share a line. It fills both directions: number to name for
    // the advice in a refusal, and the set of names for spotting their use.
    bool ReadList() {
        std::ifstream in(root_ / kList);
        if (!in) {
            std::cout << "no event list at " << (root_ / kList).string() << '\n';
            return false;
        }
        std::string line;
        while (std::getline(in, line)) {
            for (size_t at = line.find("X(k"); at != std::string::npos; at = line.find("X(k", at + 1)) {
                const size_t comma = line.find(',', at);
                const size_t close = line.find(')', at);
                // A comma or closing bracket that is missing or belongs to something later means
                // this is no complete entry of a name and a number.
                if (comma == std::string::npos || close == std::string::npos || comma > close) continue;
                // Skips the two characters X( and keeps the k, so X(kFoo, 1033) gives kFoo.
                const std::string name = line.substr(at + 2, comma - at - 2);
                const auto number = NumberValue(line.substr(line.find_first_not_of(' ', comma + 1),
                                                            close - line.find_first_not_of(' ', comma + 1)));
                if (!number) continue;
                // If two entries share a number, the later name replaces the earlier one here,
                // while both stay in events_.
                eventName_[*number] = name;
                events_.insert(name);
            }
        }
        // Without any event every later test would pass, so an empty result fails the run instead
        // of reporting success.
        if (events_.empty()) {
            std::cout << "no event read from " << kList << ": the reading is broken\n";
            return false;
        }
        return true;
    }

    // Works in two rounds. The first lexes each file and gathers macros into one map for the whole
    // tree; the second expands them, which has to wait because a file may use a macro from a
    // header that is lexed later.
    void ReadSources() {
        static const std::set<std::string> kExtensions = {".h", ".hh", ".hpp", ".inc", ".ipp", ".cpp", ".cc", ".cxx"};
        std::vector<std::string> paths;
        for (const char* folder : {"src", "apps", "tests", "bench", "fuzz", "tools"}) {
            std::error_code error;
            // A folder that does not exist is passed over, so a tree without bench or fuzz can
            // still be checked.
            if (!fs::is_directory(root_ / folder, error)) continue;
            for (auto it = fs::recursive_directory_iterator(root_ / folder, error);
                 it != fs::recursive_directory_iterator(); it.increment(error)) {
                if (error) break;
                if (!it->is_regular_file(error) || kExtensions.count(it->path().extension().string()) == 0) continue;
                const std::string path = fs::relative(it->path(), root_).generic_string();
                // The list is the one place where events are written with their numbers, so it is
                // not read as a source.
                if (path != kList) paths.push_back(path);
            }
        }
        // Directory order is unspecified. Sorting makes the refusals come out in a stable order
        // and also settles which definition stays when two files define the same macro: the one in
        // the later path.
        std::sort(paths.begin(), paths.end());
        std::map<std::string, Macro> macros;
        for (const std::string& path : paths) {
            Source source;
            source.path = path;
            std::ifstream in(root_ / path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::string whole = text.str();
            std::stringstream lines(whole);
            // The raw lines are kept beside the tokens so that a refusal can quote the source as
            // written, with macros unexpanded.
            for (std::string line; std::getline(lines, line);) source.lines.push_back(line);
            source.tokens = Lexer(whole, &macros, &source.includes).Run();
            sources_.push_back(std::move(source));
        }
        for (Source& source : sources_) {
            std::set<std::string> active;
            source.tokens = Expand(source.tokens, macros, active, 0);
            byPath_[source.path] = &source;
        }
    }

    // The files a file includes, itself first, then the headers in the order they are reached.
    const std::vector<const Source*>& Reach(const Source& source) const {
        // Computed once per file and cached, since Resolve asks for it with nearly every name. The
        // returned reference stays valid because a std::map does not move its entries.
        auto found = reach_.find(&source);
        if (found != reach_.end()) return found->second;
        std::vector<const Source*> order{&source};
        std::set<const Source*> seen{&source};
        // The list is walked while it grows, which gives breadth-first order: the file itself, its
        // direct includes, then theirs. Resolve relies on this to find the nearest definition
        // first.
        for (size_t i = 0; i < order.size(); ++i) {
            const fs::path dir = fs::path(order[i]->path).parent_path();
            for (const std::string& include : order[i]->includes) {
                // An include is looked up beside the including file before the common roots, and
                // the first path that is a known source wins. One that matches no source, such as
                // a library header, adds nothing.
                for (const fs::path& candidate : {dir / include, fs::path("src") / include, fs::path("tests") / include,
                                                  fs::path("apps") / include, fs::path(include)}) {
                    const auto hit = byPath_.find(candidate.lexically_normal().generic_string());
                    if (hit == byPath_.end()) continue;
                    // The seen set keeps headers that include each other from being listed twice
                    // and so lets the outer loop end.
                    if (seen.insert(hit->second).second) order.push_back(hit->second);
                    break;
                }
            }
        }
        return reach_[&source] = std::move(order);
    }

    // Finds the closing partner of the bracket at open and returns t.size() when there is none, so
    // callers clamp or test the result. For < it may also return open itself: a ; or { met before
    // the closing > shows that it was a less-than sign.
    static size_t Matching(const std::vector<Token>& t, size_t open) {
        const std::string o = t[open].text;
        const std::string c = o == "(" ? ")" : o == "[" ? "]" : o == "{" ? "}" : ">";
        int depth = 0;
        for (size_t i = open; i < t.size(); ++i) {
            if (t[i].kind != Token::kPunct) continue;
            if (t[i].text == o) ++depth;
            // Counts just the one kind of bracket it was asked about. In (a, (b), c) the depth
            // goes 1, 2, 1, 0, and the index is returned at 0.
            if (t[i].text == c && --depth == 0) return i;
            if (o == "<" && (t[i].text == ";" || t[i].text == "{")) return open;
        }
        return t.size();
    }

    // The end of the expression from i: the first , ; or closing bracket outside brackets.
    static size_t ExpressionEnd(const std::vector<Token>& t, size_t i, bool stopAtColon) {
        // Returns the index of the stopping token, not the one after it. The colon stops it for a
        // case label; the lexer keeps :: as one token, so case Kind::kA: ends at the last colon
        // and not inside the qualified name.
        int depth = 0;
        for (; i < t.size(); ++i) {
            const std::string& x = t[i].text;
            if (t[i].kind != Token::kPunct) continue;
            if (x == "(" || x == "[" || x == "{") ++depth;
            if (x == ")" || x == "]" || x == "}") {
                if (depth == 0) return i;
                --depth;
            }
            if (depth == 0 && (x == ";" || x == "," || (stopAtColon && x == ":"))) return i;
        }
        return t.size();
    }

    void Define(const std::string& name, Definition definition) {
        // Stored in a deque, whose push_back leaves existing elements where they are. The pointers
        // in byName_, in previous and in the value cache depend on that.
        definitions_.push_back(definition);
        byName_[name].push_back(&definitions_.back());
    }

    // Walks the tokens once, keeping a stack of open braces for the scope a name stands in, and
    // records each place where a name is given a value. An assignment counts as well as a
    // declaration, so one name can gather several definitions; Resolve then returns the values of
    // all that apply.
    void CollectDefinitions(const Source& source) {
        const std::vector<Token>& t = source.tokens;
        // What each open brace opened: the scope's name for a class, struct, enum or namespace.
        struct Open {
            std::string scope;
            bool isEnum;
        };
        std::vector<Open> opens;
        size_t statement = 0;  // where the present declaration began
        for (size_t i = 0; i < t.size(); ++i) {
            const Token& token = t[i];
            if (token.kind == Token::kPunct && (token.text == ";" || token.text == "}")) {
                // Just braces that were pushed below get here, because the braces of a value list
                // are jumped over as a whole.
                if (token.text == "}" && !opens.empty()) opens.pop_back();
                statement = i + 1;
                continue;
            }
            if (token.kind == Token::kPunct && token.text == "{") {
                Open open{"", false};
                // Looks for the word that says what this brace opens, from the start of the
                // present declaration up to the brace. That word may stand well before it, as in a
                // struct with a base class.
                for (size_t k = statement; k < i; ++k) {
                    const std::string& w = t[k].text;
                    if (w == "enum" || w == "class" || w == "struct" || w == "union" || w == "namespace") {
                        open.isEnum = open.isEnum || w == "enum";
                        size_t n = k + 1;
                        // Steps over the second word of enum class and over attributes in square
                        // brackets to reach the scope's name.
                        while (n < i && (t[n].text == "class" || t[n].text == "struct" || t[n].text == "[")) {
                            n = t[n].text == "[" ? Matching(t, n) + 1 : n + 1;
                        }
                        if (n < i && t[n].kind == Token::kWord) open.scope = t[n].text;
                        break;
                    }
                }
                // Decides whether the brace opens a block or a list of values. A closing bracket,
                // another brace, a semicolon or a keyword such as else before it means a block;
                // after a plain name, a ] or a = it may be a value.
                const bool body = open.isEnum || !open.scope.empty() ||
                                  (i > 0 && (t[i - 1].text == ")" || t[i - 1].text == "{" || t[i - 1].text == ";" ||
                                             t[i - 1].text == "}" || kKeywords.count(t[i - 1].text) != 0));
                if (open.isEnum) {
                    CollectEnumerators(source, i, open.scope);
                } else if (!body && i > 0 &&
                           (t[i - 1].kind == Token::kWord || t[i - 1].text == "]" || t[i - 1].text == "=")) {
                    // A list, or a value in braces: name{...} or name[] = {...}.
                    size_t n = i - 1;
                    // Goes back over the = and the array bounds to the name, so kTable[2] = {1033,
                    // 1034} is recorded under kTable.
                    if (t[n].text == "=") --n;
                    if (t[n].text == "]") {
                        int depth = 0;
                        while (n > 0) {
                            if (t[n].text == "]") ++depth;
                            if (t[n].text == "[" && --depth == 0) break;
                            --n;
                        }
                        if (n > 0) --n;
                    }
                    // A type before the brace, as in int32_t{5}, is a temporary value and defines
                    // no name.
                    if (t[n].kind == Token::kWord && kKeywords.count(t[n].text) == 0 && !IsTypeWord(t[n].text)) {
                        Definition definition;
                        definition.source = &source;
                        definition.scope = opens.empty() ? "" : opens.back().scope;
                        // The range includes both braces. Primary needs the opening one to read a
                        // list, and CheckStatement knows a table by it.
                        definition.begin = i;
                        definition.end = Matching(t, i) + 1;
                        Define(t[n].text, definition);
                    }
                    // The list itself is skipped: its braces open no scope.
                    const size_t close = Matching(t, i);
                    if (close < t.size()) i = close;
                    continue;
                }
                opens.push_back(open);
                statement = i + 1;
                continue;
            }
            // name = value
            if (token.kind == Token::kPunct && token.text == "=" && i > 0 && t[i - 1].kind == Token::kWord &&
                kKeywords.count(t[i - 1].text) == 0 && (i < 2 || t[i - 2].text != "operator") &&
                (i + 1 < t.size() && t[i + 1].text != "{")) {
                // An = followed by a brace was left to the list branch above, which has already
                // recorded it. What follows here is a plain expression up to the next comma,
                // semicolon or closing bracket.
                Definition definition;
                definition.source = &source;
                definition.scope = opens.empty() ? "" : opens.back().scope;
                definition.begin = i + 1;
                definition.end = ExpressionEnd(t, i + 1, false);
                Define(t[i - 1].text, definition);
            }
            // const T name(value);: a constant given its value in brackets (not a function's
            // declaration: no parameter's type and name).
            if (token.kind == Token::kWord && i + 2 < t.size() && t[i + 1].text == "(" && Declares(t, i) &&
                kKeywords.count(token.text) == 0 && !IsTypeWord(token.text)) {
                const size_t close = Matching(t, i + 1);
                bool constant = false;
                // Looks back to the start of the declaration for const or constexpr. Without
                // either, name(value) is more likely a call or an ordinary object and is not
                // recorded.
                for (size_t k = i; k > statement && !constant; --k) {
                    constant = t[k - 1].text == "const" || t[k - 1].text == "constexpr";
                }
                // The brackets must hold something and be followed by ; or a comma, which rules
                // out a function with a body.
                if (constant && close + 1 < t.size() && close > i + 2 &&
                    (t[close + 1].text == ";" || t[close + 1].text == ",") && IsInitializer(t, i + 2, close)) {
                    Definition definition;
                    definition.source = &source;
                    definition.scope = opens.empty() ? "" : opens.back().scope;
                    definition.begin = i + 2;
                    definition.end = close;
                    Define(token.text, definition);
                }
            }
            // for (T name : range): the name takes the range's values.
            if (token.kind == Token::kPunct && token.text == ":" && i > 0 && t[i - 1].kind == Token::kWord) {
                // Goes back at most eight tokens for the bracket of the for, enough for a short
                // type before the name. The test for the word for is what separates this colon
                // from that of a label or a conditional expression.
                size_t k = i - 1;
                int back = 0;
                while (k > 0 && back < 8 && t[k].text != "(") {
                    --k;
                    ++back;
                }
                if (k > 0 && t[k].text == "(" && t[k - 1].text == "for") {
                    Definition definition;
                    definition.source = &source;
                    definition.begin = i + 1;
                    // Ends at the closing bracket of the for, so in for (int32_t id : {103, 1000})
                    // the name id has the two values 103 and 1000.
                    definition.end = Matching(t, k);
                    Define(t[i - 1].text, definition);
                }
            }
            // constexpr name() { return value; }
            if (token.kind == Token::kWord && i + 4 < t.size() && t[i + 1].text == "(" && t[i + 2].text == ")" &&
                kKeywords.count(token.text) == 0) {
                // Takes a function without parameters whose whole body is one return statement;
                // the word constexpr is not asked for. Specifiers between the bracket and the
                // brace are skipped first.
                size_t k = i + 3;
                while (k < t.size() && (t[k].text == "const" || t[k].text == "noexcept" || t[k].text == "override" ||
                                        t[k].text == "constexpr")) {
                    ++k;
                }
                if (k + 1 < t.size() && t[k].text == "{" && t[k + 1].text == "return") {
                    const size_t end = ExpressionEnd(t, k + 2, false);
                    if (end + 1 < t.size() && t[end].text == ";" && t[end + 1].text == "}") {
                        Definition definition;
                        definition.source = &source;
                        definition.scope = opens.empty() ? "" : opens.back().scope;
                        definition.begin = k + 2;
                        definition.end = end;
                        // The brackets become part of the key, so a function and a variable of the
                        // same name stay apart, and Primary looks up calls under the same
                        // spelling.
                        Define(token.text + "()", definition);
                    }
                }
            }
        }
    }

    // Whether [begin, end) in brackets after a declared name is a value, not a parameter list.
    static bool IsInitializer(const std::vector<Token>& t, size_t begin, size_t end) {
        // A type at the front marks a parameter list. So do two words side by side, as in Foo bar,
        // and an ellipsis, both tested below; kBase + 33 has none of these and is a value.
        if (IsTypeWord(t[begin].text) || t[begin].text == "void") return false;
        for (size_t k = begin; k < end; ++k) {
            if (t[k].text == "..." || (k + 1 < end && t[k].kind == Token::kWord && t[k + 1].kind == Token::kWord)) {
                return false;
            }
        }
        return true;
    }

    // Records the enumerators in order, each with its own expression or with a link to the one
    // before. For {kA = 1000, kB, kC} the links make kB 1001 and kC 1002 once ValueOf follows
    // them.
    void CollectEnumerators(const Source& source, size_t open, const std::string& scope) {
        const std::vector<Token>& t = source.tokens;
        const size_t close = Matching(t, open);
        const Definition* previous = nullptr;
        for (size_t i = open + 1; i < close && i < t.size();) {
            if (t[i].kind != Token::kWord) {
                ++i;
                continue;
            }
            Definition definition;
            definition.source = &source;
            definition.scope = scope;
            const size_t end = ExpressionEnd(t, i + 1, false);
            if (i + 1 < t.size() && t[i + 1].text == "=") {
                definition.begin = i + 2;
                definition.end = end;
            } else {
                // Without a value of its own the enumerator is one more than its predecessor, and
                // the first one is 0. The value is not computed here because the predecessor's
                // expression may need names not collected yet.
                definition.previous = previous;
                definition.first = previous == nullptr;
            }
            Define(t[i].text, definition);
            previous = &definitions_.back();
            i = end + 1;
        }
    }

    // The parameters' names of the function declared with its '(' at open; "" for one unnamed.
    static std::vector<std::string> Parameters(const std::vector<Token>& t, size_t open) {
        // Splits the parameter list at commas and takes the last word of each part as the name.
        // The positions must match those of a call's arguments, which is why a part without a name
        // still adds an empty string.
        std::vector<std::string> names;
        const size_t close = Matching(t, open);
        size_t start = open + 1;
        for (size_t i = open + 1; i <= close && i < t.size(); ++i) {
            if (i != close && t[i].text != ",") {
                if (t[i].text == "(" || t[i].text == "[" || t[i].text == "{" || t[i].text == "<") {
                    // Inner brackets are jumped over so that the comma in std::map<int, int> m
                    // does not split one parameter into two. The test skip > i covers a < that has
                    // no partner, where Matching returns the same index.
                    const size_t skip = Matching(t, i);
                    if (skip > i) i = skip;
                }
                continue;
            }
            size_t last = i;
            // A default value is cut off at its =, so the name in int32_t id = 0 is the word
            // before the sign.
            for (size_t k = start; k < i; ++k) {
                if (t[k].text == "=") {
                    last = k;
                    break;
                }
            }
            int words = 0;
            for (size_t k = start; k < last; ++k) words += t[k].kind == Token::kWord ? 1 : 0;
            // At least two words are needed, a type and a name. A single word, or one that is
            // itself a type, is a parameter without a name.
            const bool named = last > start && t[last - 1].kind == Token::kWord && words >= 2 &&
                               !IsTypeWord(t[last - 1].text) && (last < 2 || t[last - 2].text != "::");
            // An empty list () yields no entry at all, while an empty part before a comma does.
            if (last > start || i != close) names.push_back(named ? t[last - 1].text : "");
            start = i + 1;
        }
        return names;
    }

    // A function is declared (not called) at name when a type stands before it.
    static bool Declares(const std::vector<Token>& t, size_t name) {
        if (name == 0) return false;
        // Looks at the token before the name, first stepping over one qualifier: for void
        // Foo::OnCommand( it goes from OnCommand past Foo to void. A qualified name with nothing
        // before it is taken as a call.
        size_t k = name - 1;
        if (t[k].text == "::" && k > 0) {
            if (t[k - 1].kind != Token::kWord || k < 2) return false;
            k -= 2;
        }
        const Token& before = t[k];
        // An ordinary word before the name is read as its type, while a keyword such as return or
        // else means a call follows. The closing > of a template type and the signs * and & are
        // accepted below.
        if (before.kind == Token::kWord) return kKeywords.count(before.text) == 0 || before.text == "const";
        return before.text == ">" || before.text == "*" || before.text == "&";
    }

    // The end of the block that holds token i: its closing brace, or the file's end.
    static size_t BlockEnd(const std::vector<Token>& t, size_t i) {
        // Starts at depth 0 inside the block, so blocks opened after i are passed over and the
        // first brace without a partner is the answer.
        int depth = 0;
        for (; i < t.size(); ++i) {
            if (t[i].text == "{") ++depth;
            if (t[i].text == "}" && --depth < 0) return i;
        }
        return t.size();
    }

    // A name holds a heard message in these token ranges (a function's body for its parameter,
    // the rest of a block for a local), or everywhere (a member or a container that keeps it).
    void Hear(const std::string& name, const Source* source, size_t begin, size_t end, bool& grew) {
        // A name already heard everywhere needs no ranges; IsHeardAt looks at that set first.
        if (name.empty() || heardEverywhere_.count(name) != 0) return;
        auto& ranges = heardIn_[name];
        for (const Range& range : ranges) {
            // A range inside a known one adds nothing and leaves grew alone. This is what allows
            // the repeated passes in Follow to come to an end.
            if (range.source == source && range.begin <= begin && end <= range.end) return;
        }
        ranges.push_back({source, begin, end});
        grew = true;
    }

    void HearEverywhere(const std::string& name, bool& grew) {
        if (heardEverywhere_.insert(name).second) grew = true;
    }

    // Follows a heard message from every OnCommand's first parameter to the functions it is handed
    // to, the variables, structs and containers that keep it and the functions that return it.
    void Follow() {
        // The starting points: whatever is handed as the first argument to these two functions is
        // compared with the event numbers. Hand adds further functions and positions to the same
        // set.
        heardAt_.insert({"OnCommand", 0});
        heardAt_.insert({"BroadcastId", 0});
        for (const Source& source : sources_) {
            const auto& t = source.tokens;
            for (size_t i = 0; i + 1 < t.size(); ++i) {
                // Type names are gathered so that Hand can tell Seen{message}, a value that holds
                // the message, from a call that passes it on. Forward declarations and aliases
                // count too.
                if (t[i].kind == Token::kWord &&
                    (t[i].text == "class" || t[i].text == "struct" || t[i].text == "union" || t[i].text == "enum")) {
                    size_t n = i + 1;
                    while (n < t.size() && (t[n].text == "class" || t[n].text == "struct")) ++n;
                    if (n < t.size() && t[n].kind == Token::kWord) types_.insert(t[n].text);
                }
                if (t[i].text == "using" && i + 2 < t.size() && t[i + 1].kind == Token::kWord && t[i + 2].text == "=") {
                    types_.insert(t[i + 1].text);
                }
                // Functions are collected by name alone, so overloads and members of different
                // classes with one name share an entry and are treated together. That errs on the
                // side of following the message too far rather than losing it.
                if (t[i].kind != Token::kWord || t[i + 1].text != "(" || !Declares(t, i) ||
                    kKeywords.count(t[i].text) != 0 || IsTypeWord(t[i].text)) {
                    continue;
                }
                // Skips the specifiers after the parameter list to see whether a body follows. If
                // something else stands there, such as = 0 or a semicolon, the entry is kept as a
                // declaration.
                size_t k = Matching(t, i + 1) + 1;
                while (k < t.size() && (t[k].text == "const" || t[k].text == "override" || t[k].text == "final" ||
                                        t[k].text == "noexcept")) {
                    ++k;
                }
                const bool body = k < t.size() && t[k].text == "{";
                functions_[t[i].text].push_back(
                    {&source, t[i].text, Parameters(t, i + 1), body ? k : 0, body ? Matching(t, k) : 0});
            }
        }
        bool grew = false;
        for (const Function& function : functions_["OnCommand"]) {
            // The message is heard inside the body alone, and just when the parameter has a name
            // that could be used there.
            if (!function.parameters.empty() && function.end > function.begin) {
                Hear(function.parameters[0], function.source, function.begin, function.end, grew);
            }
        }
        // Repeats whole passes until one adds nothing, because a message can travel through
        // several functions in an order unrelated to that of the files. Facts are added and not
        // withdrawn, and the names and ranges are finite, so the loop ends.
        for (grew = true; grew;) {
            grew = false;
            for (const Source& source : sources_) {
                const auto& t = source.tokens;
                // Starts at 1 because Hand looks at the token before the value.
                for (size_t i = 1; i + 1 < t.size(); ++i) {
                    if (t[i].kind != Token::kWord || !IsHeardAt(source, i)) continue;
                    // The heard value: the name, a call of a function that returns it, and what is
                    // read from it (seen.what, kept[0]).
                    // A name kept everywhere (a member, a container) is followed as itself only: its
                    // name stands for many things across the sources.
                    const bool local = heardEverywhere_.count(t[i].text) == 0;
                    // Widens the range from the name to the whole heard expression: over a call's
                    // brackets, then over members and indexes, as long as they follow. For a name
                    // heard everywhere, members are not included.
                    size_t end = i + 1;
                    if (t[end].text == "(") end = Matching(t, end) + 1;
                    while (end + 1 < t.size()) {
                        if (local && (t[end].text == "." || t[end].text == "->") && t[end + 1].kind == Token::kWord) {
                            end += 2;
                        } else if (t[end].text == "[") {
                            end = Matching(t, end) + 1;
                        } else {
                            break;
                        }
                    }
                    Hand(source, i, end, local, grew);
                }
            }
        }
    }

    // Where the heard value at [b, e) goes: a function's parameter, a variable, a struct or a
    // container that keeps it, a function's return. What the check cannot follow (a handler it
    // cannot name, an address) it refuses rather than lose the message there.
    void Hand(const Source& source, size_t b, size_t e, bool refuse, bool& grew) {
        // Container calls that store their argument. The container then counts as holding a heard
        // message wherever its name appears.
        static const std::set<std::string> kPuts = {"push_back", "emplace_back", "push_front",
                                                    "insert",    "emplace",      "push"};
        // What takes a number and hands nothing on.
        static const std::set<std::string> kPure = {"to_string", "min",   "max",   "clamp",   "abs",    "find",
                                                    "count",     "count_if", "find_if", "contains", "any_of", "none_of",
                                                    "snprintf",  "printf", "erase", "remove", "Number"};
        const auto& t = source.tokens;
        // Each round either settles where the value goes or widens [b, e) to the list, bracket or
        // cast around it and tries again. For kept = Seen{message} the range grows from message to
        // Seen{message}, and the next round finds the = before it. The bounds keep t[b - 1] and
        // t[e] within the tokens.
        for (int hops = 0; hops < 8 && b > 0 && e < t.size(); ++hops) {
            const std::string& before = t[b - 1].text;
            const std::string& after = t[e].text;
            // An & takes an address when return or punctuation other than ) or ] stands before it,
            // as in f(&message). In mask & message a name stands before it, so it is the bitwise
            // operator and does not refuse here.
            if (refuse && before == "&" && (b < 2 || (t[b - 2].kind == Token::kPunct && t[b - 2].text != ")" &&
                                            t[b - 2].text != "]") ||
                                  t[b - 2].text == "return")) {
                Refuse(source, t[b].line,
                       "a heard message handed out by its address, which this check cannot follow; compare it "
                       "with the events by name where it is heard");
                return;
            }
            // A function returns it: a local's or a member's (a name kept everywhere that is no
            // member may be any function's local of that name).
            if (before == "return" && after == ";" && (refuse || t[b].text.back() == '_')) {
                // Records the function by name, so that a call of it counts as heard from then on
                // and its result is followed in the same way as a parameter.
                const Function* function = Enclosing(source, b);
                if (function != nullptr && returnsHeard_.insert(function->name).second) grew = true;
                return;
            }
            if (before == "=" && (after == ";" || after == "," || after == ")")) {
                if (b < 2) return;
                // The token before the = is the one that receives the value; the lexer keeps ==
                // apart, so a comparison does not get here.
                size_t n = b - 2;
                if (t[n].text == "]") {  // kept[i] = message: the container keeps it
                    int depth = 0;
                    while (n > 0) {
                        if (t[n].text == "]") ++depth;
                        if (t[n].text == "[" && --depth == 0) break;
                        --n;
                    }
                    if (n == 0) return;
                    --n;
                    // An index is not tracked, so one stored message makes the whole container
                    // heard.
                    if (t[n].kind == Token::kWord) HearEverywhere(t[n].text, grew);
                    return;
                }
                if (t[n].kind != Token::kWord || kKeywords.count(t[n].text) != 0 || IsTypeWord(t[n].text)) return;
                Keep(source, n, grew);
                return;
            }
            // The value must fill a whole argument or list element to be passed on. Part of a
            // larger expression, such as message == kFoo, is not followed from here.
            const bool element = (before == "(" || before == "{" || before == ",") &&
                                 (after == ")" || after == "}" || after == ",");
            if (!element) return;
            // The bracket that holds it, and its place there.
            size_t open = b - 1;
            // Walks left to the opening bracket and counts the commas at depth 0, which gives the
            // argument's position. In f(x, g(y), message) the comma inside no bracket is met
            // twice, so the message is argument 2, counted from 0.
            size_t a = 0;
            int depth = 0;
            while (open > 0 && !(depth == 0 && (t[open].text == "(" || t[open].text == "{"))) {
                const std::string& x = t[open].text;
                if (x == ")" || x == "}" || x == "]") ++depth;
                if (x == "(" || x == "{" || x == "[") --depth;
                if (depth == 0 && x == ",") ++a;
                --open;
            }
            if (open == 0) return;
            const size_t close = Matching(t, open);
            const std::string& outside = t[open - 1].text;
            if (t[open].text == "{" && (outside == "=" || outside == "(" || outside == "," || outside == "return" ||
                                        outside == "{")) {
                b = open;  // a list holding it: where the list goes
                e = close + 1;
                continue;
            }
            if (t[open].text == "(" && t[open - 1].kind == Token::kPunct && outside != ">") {
                // A pair of brackets around the value changes nothing, so the search goes on from
                // outside them.
                if (outside == "(" || outside == "=" || outside == "," || outside == "return") {
                    b = open;  // (message)
                    e = close + 1;
                    continue;
                }
                return;  // if (...), a comparison: read where it is
            }
            // The word before the bracket: through a template's arguments to its name.
            size_t w = open - 1;
            // Goes back over the template arguments to the word in front, so
            // make_shared<Seen>(message) is judged by make_shared and static_cast<int>(message) by
            // static_cast.
            if (outside == ">") {
                int d = 0;
                while (w > 0) {
                    if (t[w].text == ">") ++d;
                    if (t[w].text == "<" && --d == 0) break;
                    --w;
                }
                if (w == 0) return;
                --w;
            }
            if (t[w].kind != Token::kWord) return;
            const std::string& name = t[w].text;
            if (kKeywords.count(name) != 0) return;  // if, switch, while, sizeof...
            if (kPuts.count(name) != 0 && w >= 2 && (t[w - 1].text == "." || t[w - 1].text == "->")) {
                // With kept.push_back(message) the word two places before the call is kept, the
                // container.
                HearEverywhere(t[w - 2].text, grew);
                return;
            }
            // A type before the word means that a variable is being created from the message.
            // After template arguments the word is a cast or a template call instead, so that case
            // goes on to the tests below.
            if (Declares(t, w) && outside != ">") {  // T name{message} or T name(message)
                Keep(source, w, grew);
                return;
            }
            // Calls that give their argument back in some form. They are treated as the value
            // itself, and the next round looks at what is done with the result.
            const bool cast = (name.size() > 5 && name.compare(name.size() - 5, 5, "_cast") == 0) ||
                              name == "move" || name == "forward" || name == "make_unique" || name == "make_shared" ||
                              name == "optional" || name == "make_pair" || name == "make_tuple";
            if (cast || types_.count(name) != 0 || IsTypeWord(name)) {
                // A value of a type that holds it: where that value goes.
                b = w;
                while (b >= 2 && t[b - 1].text == "::" && t[b - 2].kind == Token::kWord) b -= 2;
                e = close + 1;
                continue;
            }
            const auto found = functions_.find(name);
            if (found != functions_.end()) {
                bool body = false;
                // Two records for one call: heardAt_ makes Check test the arguments other callers
                // pass at this position, and Hear below makes the parameter a heard name in each
                // body of that function.
                if (heardAt_.insert({name, a}).second) grew = true;
                for (const Function& f : found->second) {
                    if (f.end <= f.begin) continue;
                    body = true;
                    if (a < f.parameters.size()) Hear(f.parameters[a], f.source, f.begin, f.end, grew);
                }
                // A function known just by its declaration cannot be followed, so the message
                // would be lost there. The refusal is limited to names that are certain to hold
                // it, which is what refuse stands for.
                if (!body && refuse) {
                    Refuse(source, t[b].line,
                           "a heard message handed to " + name +
                               ", whose body this check does not read; compare it with the events by name");
                }
                return;
            }
            // Reached after the sources' own functions were tried, so a function of the sources
            // called find or count is followed into its body and not waved through by its name.
            if (kPure.count(name) != 0 || !refuse) return;
            Refuse(source, t[b].line,
                   "a heard message handed to " + name +
                       ", which this check cannot follow (a handler, a lambda, a function of no source); hand it "
                       "to a function of the sources, or compare it with the events by name where it is heard");
            return;
        }
    }

    // The name declared or assigned at n keeps the heard value: a member everywhere, a local to
    // the end of its block.
    void Keep(const Source& source, size_t n, bool& grew) {
        // Chooses how far the knowledge reaches. A trailing underscore or an access through . or
        // -> marks a member, which other functions can read, so it is heard everywhere; a local is
        // heard from this token to the end of its block.
        const auto& t = source.tokens;
        const std::string& name = t[n].text;
        const bool member = name.back() == '_' || (n >= 1 && (t[n - 1].text == "." || t[n - 1].text == "->"));
        if (member) {
            HearEverywhere(name, grew);
        } else {
            Hear(name, &source, n, BlockEnd(t, n), grew);
        }
    }

    // The innermost function with a body around token i.
    const Function* Enclosing(const Source& source, size_t i) const {
        // Of the bodies that contain i, the one that begins last is the innermost, as bodies nest.
        const Function* best = nullptr;
        for (const auto& [name, list] : functions_) {
            for (const Function& f : list) {
                if (f.source != &source || f.begin >= i || i >= f.end) continue;
                if (best == nullptr || f.begin > best->begin) best = &f;
            }
        }
        return best;
    }

    bool IsHeardAt(const Source& source, size_t i) const {
        const auto& t = source.tokens;
        // A word after :: is a name of some scope and not the local or parameter of the same
        // spelling, so it does not count.
        if (t[i].kind != Token::kWord || (i > 0 && t[i - 1].text == "::")) return false;
        if (heardEverywhere_.count(t[i].text) != 0) return true;
        // The function's name counts where it is called, not where it is declared; Declares tells
        // the two apart.
        if (returnsHeard_.count(t[i].text) != 0 && i + 1 < t.size() && t[i + 1].text == "(" && !Declares(t, i)) {
            return true;
        }
        const auto found = heardIn_.find(t[i].text);
        if (found == heardIn_.end()) return false;
        for (const Range& range : found->second) {
            // Ranges are half open and belong to one file, so two functions that both use the name
            // id do not affect each other.
            if (range.source == &source && range.begin <= i && i < range.end) return true;
        }
        return false;
    }

    // The arguments of the call whose '(' is at open, as token ranges.
    static std::vector<std::pair<size_t, size_t>> Arguments(const std::vector<Token>& t, size_t open) {
        std::vector<std::pair<size_t, size_t>> args;
        const size_t close = Matching(t, open);
        // No arguments for () and none for a call whose bracket is never closed.
        if (close >= t.size() || close == open + 1) return args;
        size_t start = open + 1;
        while (start <= close) {
            // Clamped to the call's own bracket. After the last argument start becomes close + 1
            // and the loop ends.
            const size_t end = std::min(ExpressionEnd(t, start, false), close);
            args.emplace_back(start, end);
            start = end + 1;
        }
        return args;
    }

    bool IsHeard(const Source& source, size_t begin, size_t end) const {
        for (size_t i = begin; i < end && i < source.tokens.size(); ++i) {
            if (IsHeardAt(source, i)) return true;
        }
        return false;
    }

    // Evaluation of a constant expression ------------------------------------------------------

    struct Eval {
        const Checker* checker;
        const Source* source;
        const std::vector<Token>* t;
        // The part still to be read, [pos, end). The parsing methods move pos forward past what
        // they have understood and do not read values beyond end.
        size_t pos, end;
        // How many evaluations are nested. It is handed on through Resolve and ValueOf, so the
        // limit holds across definitions and not just within one expression.
        int depth;

        const std::string& Peek() const {
            static const std::string kNone;
            // An empty string at the end, which equals no operator, so the callers need no test of
            // their own for the end.
            return pos < end ? (*t)[pos].text : kNone;
        }

        // Results are lists because a name may have several definitions and a table several
        // elements. An empty list means the expression is not a constant.
        std::vector<Value> Expression() { return Ternary(); }

        std::vector<Value> Ternary() {
            // The condition is read to get past it and its value is not used: either arm could be
            // the result, so wide ? 1033 : 5 has the values 1033 and 5.
            std::vector<Value> condition = Binary(0);
            if (Peek() != "?") return condition;
            ++pos;
            std::vector<Value> yes = Ternary();
            if (Peek() == ":") ++pos;
            std::vector<Value> no = Ternary();
            yes.insert(yes.end(), no.begin(), no.end());
            return yes;
        }

        // A higher number binds tighter, and 0 means that the token is no binary operator, which
        // ends the expression.
        static int Precedence(const std::string& op) {
            if (op == "||") return 1;
            if (op == "&&") return 2;
            if (op == "|") return 3;
            if (op == "^") return 4;
            if (op == "&") return 5;
            if (op == "==" || op == "!=") return 6;
            if (op == "<" || op == ">" || op == "<=" || op == ">=") return 7;
            if (op == "<<") return 8;
            if (op == "+" || op == "-") return 9;
            if (op == "*" || op == "/" || op == "%") return 10;
            return 0;
        }

        static std::optional<int64_t> Apply(const std::string& op, int64_t a, int64_t b) {
            // Only numbers a listener could hear matter: one past int64 is none.
            int64_t out = 0;
            // The builtins report overflow instead of causing it, since signed overflow in the
            // check itself would be undefined. An overflowed result is left out.
            if (op == "+") return __builtin_add_overflow(a, b, &out) ? std::nullopt : std::optional<int64_t>(out);
            if (op == "-") return __builtin_sub_overflow(a, b, &out) ? std::nullopt : std::optional<int64_t>(out);
            if (op == "*") return __builtin_mul_overflow(a, b, &out) ? std::nullopt : std::optional<int64_t>(out);
            if (op == "/" || op == "%") {
                // Both cases would stop the program if they were carried out: division by zero,
                // and the lowest int64 divided by -1, whose result does not fit.
                if (b == 0 || (a == INT64_MIN && b == -1)) return std::nullopt;
                return op == "/" ? a / b : a % b;
            }
            // The limits keep the result within int64: a value below 2^31 moved by at most 31
            // places. Outside them the result is 0.
            if (op == "<<") return b >= 0 && b < 32 && a >= 0 && a < (int64_t{1} << 31) ? a << b : 0;
            if (op == "|") return a | b;
            if (op == "^") return a ^ b;
            if (op == "&") return a & b;
            return std::nullopt;
        }

        // Precedence climbing: the call takes just operators that bind tighter than floor. In 1000
        // + 3 * 11 the right side of + is read with floor 9, so it takes 3 * 11 first and the sum
        // is 1033.
        std::vector<Value> Binary(int floor) {
            std::vector<Value> left = Unary();
            while (pos < end) {
                const std::string op = Peek();
                const int precedence = Precedence(op);
                // Stopping at an equal precedence makes the operators group from the left: 2000 -
                // 900 - 67 is 1100 - 67 = 1033, not 2000 - 833.
                if (precedence == 0 || precedence <= floor) break;
                ++pos;
                std::vector<Value> right = Binary(precedence);
                std::vector<Value> out;
                // Combines every value on the left with every one on the right, up to 64 results.
                // If either side is no constant its list is empty, and so is the outcome.
                for (const Value& a : left) {
                    for (const Value& b : right) {
                        const auto v = Apply(op, a.number, b.number);
                        if (!v) continue;  // a truth value is no event
                        if (out.size() < 64) out.push_back({*v, false});
                    }
                }
                left = std::move(out);
            }
            return left;
        }

        std::vector<Value> Unary() {
            const std::string op = Peek();
            if (op == "-" || op == "+" || op == "~" || op == "!") {
                ++pos;
                std::vector<Value> operand = Unary();
                std::vector<Value> out;
                for (const Value& v : operand) {
                    if (op == "-" && v.number == INT64_MIN) continue;
                    // The flag is cleared for each of these operators, including a plus that
                    // leaves the number as it is: something was done to the name.
                    out.push_back({op == "-"   ? -v.number
                                   : op == "~" ? ~v.number
                                   : op == "!" ? !v.number
                                               : v.number,
                                   false});
                }
                return out;
            }
            return Primary();
        }

        // A cast's type: words, ::, <...>, * and &.
        size_t TypeEnd(size_t i) const {
            while (i < end) {
                const Token& x = (*t)[i];
                if (x.kind == Token::kWord || x.text == "::" || x.text == "*" || x.text == "&") {
                    ++i;
                } else if (x.text == "<") {
                    // Jumps over template arguments. When the < has no partner Matching returns
                    // its own index, and the + 1 still moves forward.
                    i = Matching(*t, i) + 1;
                } else {
                    break;
                }
            }
            return i;
        }

        std::vector<Value> Inner(size_t from, size_t to) const {
            // Evaluates a part with an evaluator of its own, so the outer position is untouched
            // and the caller moves it. The depth limit yields no value instead of recursing
            // without end.
            if (depth > 24 || from >= to) return {};
            Eval inner{checker, source, t, from, to, depth + 1};
            return inner.Expression();
        }

        std::vector<Value> Primary() {
            if (pos >= end) return {};
            const Token& token = (*t)[pos];
            if (token.kind == Token::kNumber) {
                ++pos;
                // A floating literal, or one too large to read, is a number without a value and
                // makes the expression no constant.
                if (!token.value) return {};
                return {{*token.value, false}};
            }
            if (token.text == "{") {
                // A list: every element.
                const size_t close = std::min(Matching(*t, pos), end);
                std::vector<Value> all;
                size_t start = pos + 1;
                while (start < close) {
                    // Elements are evaluated one by one and their values joined, nested lists
                    // included. An element that is no constant adds nothing, and the others still
                    // count.
                    const size_t stop = std::min(ExpressionEnd(*t, start, false), close);
                    std::vector<Value> element = Inner(start, stop);
                    all.insert(all.end(), element.begin(), element.end());
                    start = stop + 1;
                }
                pos = close + 1;
                return all;
            }
            if (token.text == "(") {
                const size_t close = std::min(Matching(*t, pos), end);
                // (type) value
                const size_t typeEnd = TypeEnd(pos + 1);
                if (typeEnd == close && close > pos + 1 && close + 1 < end) {
                    // A bracket that could be a type is one when a value follows: (int32_t)1033 is
                    // 1033. In (kBase) + 33 the next token is a +, so the bracket is evaluated as
                    // a value instead.
                    const std::string& next = (*t)[close + 1].text;
                    const Token::Kind kind = (*t)[close + 1].kind;
                    if (kind == Token::kNumber || kind == Token::kWord || next == "(" || next == "-" || next == "{") {
                        pos = close + 1;
                        return Unary();
                    }
                }
                std::vector<Value> inner = Inner(pos + 1, close);
                pos = close + 1;
                return inner;
            }
            if (token.kind != Token::kWord) {
                // Moves on by one token even though it cannot be understood, so the callers always
                // make progress.
                ++pos;
                return {};
            }
            // static_cast<T>(value) and its kin.
            if (token.text.size() > 5 && token.text.compare(token.text.size() - 5, 5, "_cast") == 0 && pos + 1 < end &&
                (*t)[pos + 1].text == "<") {
                const size_t open = Matching(*t, pos + 1) + 1;
                if (open < end && (*t)[open].text == "(") {
                    const size_t close = std::min(Matching(*t, open), end);
                    // The inner values are returned as they are, flags included, so an event's
                    // name remains a name after a static_cast.
                    std::vector<Value> inner = Inner(open + 1, close);
                    pos = close + 1;
                    return inner;
                }
            }
            // A name, maybe qualified.
            std::string scope;
            std::string name = token.text;
            size_t i = pos + 1;
            while (i + 1 < end && (*t)[i].text == "::" && (*t)[i + 1].kind == Token::kWord) {
                // Just the last qualifier is kept: Outer::Kind::kA is looked up as kA in the scope
                // Kind, which matches how a definition records its innermost scope.
                scope = name;
                name = (*t)[i + 1].text;
                i += 2;
            }
            if (i < end && (*t)[i].text == "<" && IsTypeWord(name)) i = Matching(*t, i) + 1;
            // name(value) or name{value}: a cast, a constexpr function, to_underlying...
            if (i < end && ((*t)[i].text == "(" || ((*t)[i].text == "{" && IsTypeWord(name)))) {
                const size_t close = std::min(Matching(*t, i), end);
                pos = close + 1;
                // Empty brackets are looked up under the name with () attached, the key
                // CollectDefinitions uses for functions that return one value.
                if (close == i + 1) return checker->Resolve(*source, scope, name + "()", depth);
                // With something in the brackets the call is taken to have its argument's value,
                // whether it is a cast or a function. The body of the function is not consulted.
                return Inner(i + 1, close);
            }
            pos = i;
            // A member of something: no constant.
            if (pos < end && ((*t)[pos].text == "." || (*t)[pos].text == "->")) {
                // Reads on to the end of the member chain, so that an operator behind it is found
                // at the right place, and returns no value.
                while (pos < end && ((*t)[pos].text == "." || (*t)[pos].text == "->" || (*t)[pos].kind == Token::kWord))
                    ++pos;
                return {};
            }
            std::vector<Value> values = checker->Resolve(*source, scope, name, depth);
            // name[i]: any element.
            if (pos < end && (*t)[pos].text == "[") pos = std::min(Matching(*t, pos), end) + 1;
            return values;
        }
    };

    // Every value the expression at [begin, end) may have; none when it is no constant.
    std::vector<Value> Evaluate(const Source& source, size_t begin, size_t end, int depth = 0) const {
        // Reads one expression from begin; tokens left over before end are ignored.
        Eval eval{this, &source, &source.tokens, begin, end, depth};
        return eval.Expression();
    }

    // Each definition is worked out once; one that leads back to itself has no value.
    std::vector<Value> ValueOf(const Definition& definition, int depth) const {
        // The cache is keyed by the definition's address, which is stable because definitions live
        // in a deque.
        const auto known = values_.find(&definition);
        if (known != values_.end()) return known->second;
        if (depth > 24) return {};
        // An empty result is stored before the work starts. For i = i + 1 the evaluation comes
        // back to the same definition, finds this entry and stops instead of going round for ever.
        values_[&definition] = {};
        std::vector<Value> out;
        if (definition.first) {
            out = {{0, false}};
        } else if (definition.previous != nullptr) {
            // Follows the chain of enumerators back to one with a value: if the one before is
            // 1032, this one is 1033.
            for (const Value& v : ValueOf(*definition.previous, depth + 1)) out.push_back({v.number + 1, false});
        } else {
            out = Evaluate(*definition.source, definition.begin, definition.end, depth + 1);
        }
        // Caps the list, since combinations of names with several values would otherwise multiply
        // from one definition to the next.
        if (out.size() > 64) out.resize(64);
        return values_[&definition] = out;
    }

    std::vector<Value> Resolve(const Source& from, const std::string& scope, const std::string& name, int depth) const {
        // Looks a name up as seen from one file. An event of the list normally has no definition
        // among the sources, because the list is not read as one, and then comes back as named
        // with a number nobody reads.
        const auto found = byName_.find(name);
        const bool event = events_.count(name) != 0;
        if (found == byName_.end()) {
            return event ? std::vector<Value>{{0, true}} : std::vector<Value>{};
        }
        // The nearest definitions: of the file itself, else of the headers it reaches; a
        // qualified name's of its scope.
        const auto& reach = Reach(from);
        // The first file in reach order that defines the name settles it, and files further away
        // are not asked, even when the definition found there is no constant.
        for (const Source* source : reach) {
            std::vector<Value> values;
            bool any = false;
            for (const Definition* definition : found->second) {
                if (definition->source != source || (!scope.empty() && definition->scope != scope)) continue;
                any = true;
                const auto v = ValueOf(*definition, depth + 1);
                values.insert(values.end(), v.begin(), v.end());
            }
            if (any) return values;
        }
        // A qualified name that no reachable file defines is looked for in all the sources, since
        // its scope makes a chance match less likely. An unqualified one gets no such second
        // search.
        if (!scope.empty()) {
            std::vector<Value> values;
            for (const Definition* definition : found->second) {
                if (definition->scope != scope) continue;
                const auto v = ValueOf(*definition, depth + 1);
                values.insert(values.end(), v.begin(), v.end());
            }
            if (!values.empty()) return values;
        }
        return event ? std::vector<Value>{{0, true}} : std::vector<Value>{};
    }

    // The checks ----------------------------------------------------------------------------------

    void Refuse(const Source& source, int line, const std::string& what) {
        // A line outside the file gives an empty quotation instead of a read past the end.
        std::string text = line >= 1 && static_cast<size_t>(line) <= source.lines.size() ? source.lines[line - 1] : "";
        text.erase(0, text.find_first_not_of(" \t"));
        std::ostringstream out;
        out << source.path << ':' << line << ": " << what << ": " << text;
        // The same place can be reached more than once: Follow repeats its passes, and a list can
        // be checked both as an argument and as part of a statement. Identical texts are therefore
        // kept once.
        if (std::find(refusals_.begin(), refusals_.end(), out.str()) == refusals_.end()) refusals_.push_back(out.str());
    }

    // Refuses an event number among the values heard at [begin, end).
    // offsets: what the heard side adds to the message (1000 for a switch on message - 1000).
    void CheckHeard(const Source& source, size_t begin, size_t end, const std::vector<int64_t>& offsets = {0}) {
        // An empty offsets list means that the heard side depends on a value known at run time;
        // the loop below then compares nothing.
        if (begin >= end) return;
        for (const Value& v : Evaluate(source, begin, end)) {
            if (v.named) continue;
            for (const int64_t offset : offsets) {
                int64_t number = 0;
                // Brings the written number back to what the message would be. For switch (message
                // - 1000) the label 33 is checked as 33 + 1000 = 1033. A sum outside int64 is
                // skipped.
                if (__builtin_add_overflow(v.number, offset, &number)) continue;
                const auto name = eventName_.find(number);
                if (name == eventName_.end()) continue;
                std::string what = "event " + std::to_string(number);
                if (offset != 0) what += " (" + std::to_string(v.number) + " beside the message less " +
                                         std::to_string(offset) + ")";
                Refuse(source, source.tokens[begin].line, what + " written by hand; name it " + name->second);
                // One refusal for an expression is enough, even if a table in it holds several
                // event numbers.
                return;
            }
        }
    }

    // What the heard operand at [begin, end) takes from the message: 0 for the message itself,
    // 1000 for message - 1000, each value a constant may have; none for a runtime value. Nothing
    // (nullopt) for arithmetic the check cannot undo (message % 1000, 2000 - message).
    std::optional<std::vector<int64_t>> Offsets(const Source& source, size_t begin, size_t end) const {
        const auto& t = source.tokens;
        // Removes outer brackets and casts, one layer a round, so that the arithmetic inside
        // static_cast<int>(message - 1000) lies open. The bracket must close at the very end, or
        // (a) + (b) would lose the wrong ones.
        for (bool stripped = true; stripped && begin < end;) {
            stripped = false;
            if (t[begin].text == "(" && Matching(t, begin) == end - 1) {
                ++begin;
                --end;
                stripped = true;
            } else if (t[begin].text.size() > 5 &&
                       t[begin].text.compare(t[begin].text.size() - 5, 5, "_cast") == 0 && begin + 1 < end &&
                       t[begin + 1].text == "<") {
                const size_t open = Matching(t, begin + 1) + 1;
                if (open < end && t[open].text == "(" && Matching(t, open) == end - 1) {
                    begin = open + 1;
                    --end;
                    stripped = true;
                }
            }
        }
        static const std::set<std::string> kOther = {"*", "/", "%", "&", "|", "^", "<<", "~", "!", ">"};
        std::vector<size_t> sums;
        bool other = false;
        int depth = 0;
        for (size_t k = begin; k < end; ++k) {
            const std::string& x = t[k].text;
            if (t[k].kind != Token::kPunct) continue;
            if (x == "(" || x == "[" || x == "{") ++depth;
            if (x == ")" || x == "]" || x == "}") --depth;
            if (depth != 0) continue;
            // A sign is binary when a value stands before it: a word, a number or a closing
            // bracket. The minus of -5 after an operator is not, and so does not split the
            // operand.
            const bool binary = k > begin && (t[k - 1].kind != Token::kPunct || t[k - 1].text == ")" ||
                                              t[k - 1].text == "]");
            if ((x == "+" || x == "-") && binary) {
                sums.push_back(k);
            } else if (kOther.count(x) != 0 && (binary || x == "~" || x == "!")) {
                other = true;
            }
        }
        // No arithmetic at the outer level: the operand is the message itself, or something read
        // from it, and nothing has to be added.
        if (sums.empty() && !other) return std::vector<int64_t>{0};
        if (other) return std::nullopt;
        // The last + or - splits it: (heard part) op (the rest).
        const size_t op = sums.back();
        const bool heardLeft = IsHeard(source, begin, op);
        const bool heardRight = IsHeard(source, op + 1, end);
        if (heardLeft && heardRight) return std::nullopt;
        if (!heardLeft && !heardRight) return std::vector<int64_t>{0};
        // In 2000 - message the message counts downwards, so no single number can be added to undo
        // it.
        if (heardRight && t[op].text == "-") return std::nullopt;
        const auto inner = heardLeft ? Offsets(source, begin, op) : Offsets(source, op + 1, end);
        if (!inner) return std::nullopt;
        const auto values = heardLeft ? Evaluate(source, op + 1, end) : Evaluate(source, begin, op);
        std::vector<int64_t> out;
        for (const int64_t d : *inner) {
            for (const Value& v : values) {
                // What was subtracted is added back and what was added is taken off: message + 10
                // compared with 1043 has the offset -10, which leads to 1033.
                const int64_t take = heardLeft && t[op].text == "-" ? v.number : -v.number;
                int64_t sum = 0;
                if (!__builtin_add_overflow(d, take, &sum) && out.size() < 64) out.push_back(sum);
            }
        }
        // Empty when the other side is no constant, as in message - base with base known just at
        // run time. That differs from nullopt, which leads HeardOffsets to consider a refusal.
        return out;
    }

    // The heard operand's offsets; where it has arithmetic the check cannot undo and stands beside
    // a constant (other, or a switch's label), a refusal. A name kept everywhere stands for many
    // things of that name, so only the message itself, a local that keeps it or a function that
    // returns it is held to this.
    std::vector<int64_t> HeardOffsets(const Source& source, std::pair<size_t, size_t> heard,
                                      std::pair<size_t, size_t> other) {
        // Three outcomes: offsets to compare with, an empty list when there is nothing to compare,
        // or a refusal along with the empty list.
        const auto offsets = Offsets(source, heard.first, heard.second);
        if (offsets) return *offsets;
        bool own = false;
        for (size_t k = heard.first; k < heard.second && !own; ++k) {
            own = IsHeardAt(source, k) && heardEverywhere_.count(source.tokens[k].text) == 0;
        }
        // Arithmetic is refused just when a constant stands on the other side, since an event
        // number could hide there. Beside a runtime value it is let through.
        if (own && !Evaluate(source, other.first, other.second).empty()) {
            Refuse(source, source.tokens[heard.first].line,
                   "arithmetic on a heard message that this check cannot undo; compare the message itself with the "
                   "events by name");
        }
        return {};
    }

    // The operand beside a comparison: back from i (before) or on from i (after).
    static std::pair<size_t, size_t> Operand(const std::vector<Token>& t, size_t i, bool before) {
        // Tokens that end an operand when they stand outside brackets. In a && message == 1033 the
        // left operand of == is message alone, because && stops the walk.
        static const std::set<std::string> kStops = {",",  ";", "&&", "||", "?",  ":",      "=",    "==", "!=", "<=",
                                                     ">=", "<", ">",  "+=", "-=", "return", "case", "{",  "}"};
        int depth = 0;
        if (before) {
            size_t k = i;
            while (k > 0) {
                const std::string& x = t[k - 1].text;
                if (x == ")" || x == "]") ++depth;
                // Going left, an opening bracket without its partner is the one around the whole
                // comparison, so the operand begins after it. For a cast on this side the closing
                // > is a stop, which leaves its bracketed value as the operand.
                if (x == "(" || x == "[") {
                    if (depth == 0) break;
                    --depth;
                }
                if (depth == 0 && kStops.count(x) != 0) break;
                --k;
            }
            return {k, i};
        }
        size_t k = i + 1;
        while (k < t.size()) {
            const std::string& x = t[k].text;
            // The < and > of a cast are stops for comparisons, so its template part is jumped over
            // as a whole. Otherwise the operand of kFoo == static_cast<int>(message) would end
            // before the message.
            if (x.size() > 5 && x.compare(x.size() - 5, 5, "_cast") == 0 && k + 1 < t.size() && t[k + 1].text == "<") {
                k = std::max(Matching(t, k + 1), k + 1) + 1;
                continue;
            }
            // A brace counts just inside brackets. Outside them it is a stop, because there it
            // opens the block after the condition.
            if (x == "(" || x == "[" || (x == "{" && depth > 0)) ++depth;
            if (x == ")" || x == "]" || (x == "}" && depth > 0)) {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && kStops.count(x) != 0) {
                break;
            }
            ++k;
        }
        return {i + 1, k};
    }

    // Whether the brace at i opens a list (name{...}, = {...}, f({...})) rather than a block or a body.
    static bool OpensList(const std::vector<Token>& t, size_t i, size_t statement) {
        // Judges a brace by the tokens before it. Check needs this to keep a list within its
        // statement: if the brace of a list ended the statement, the table and the message beside
        // it would be looked at separately.
        if (i == 0) return false;
        for (size_t k = statement; k < i; ++k) {
            const std::string& w = t[k].text;
            if (w == "enum" || w == "class" || w == "struct" || w == "union" || w == "namespace") return false;
        }
        const Token& before = t[i - 1];
        if (before.text == "]") {
            int depth = 0;
            size_t k = i - 1;
            while (k > 0) {
                if (t[k].text == "]") ++depth;
                if (t[k].text == "[" && --depth == 0) break;
                --k;
            }
            return k > 0 && t[k - 1].kind == Token::kWord;  // name[]{...}, not a lambda's [...]{...}
        }
        if (before.kind == Token::kWord) return kKeywords.count(before.text) == 0;
        return before.text == "=" || before.text == "(" || before.text == "," || before.text == ">" ||
               before.text == "{";
    }

    // Passes over the file's tokens once and applies the tests to each: labels, comparisons, call
    // arguments, event names and casts where they stand, and lists and tables when the statement
    // that holds them is complete.
    void Check(const Source& source) {
        const auto& t = source.tokens;
        size_t statement = 0;
        std::set<size_t> lists;  // the braces of lists, which end no statement
        struct Switch {
            size_t begin, end;                // its body
            std::pair<size_t, size_t> heard;  // what it switches on
        };
        std::vector<Switch> switches;  // the switches on a heard message
        for (size_t i = 0; i < t.size(); ++i) {
            const Token& token = t[i];
            if (token.kind == Token::kPunct && token.text == "{" && OpensList(t, i, statement)) {
                lists.insert(i);
                // The closing brace is noted as well, so that neither of the two is taken as the
                // end of a statement.
                lists.insert(Matching(t, i));
            }
            if (token.kind == Token::kPunct && (token.text == ";" || token.text == "{" || token.text == "}") &&
                lists.count(i) == 0) {
                CheckStatement(source, statement, i);
                statement = i + 1;
            }
            if (token.kind == Token::kWord && token.text == "switch" && i + 1 < t.size() && t[i + 1].text == "(") {
                const size_t close = Matching(t, i + 1);
                // The condition is kept as a token range rather than as offsets, because whether
                // its arithmetic is refused depends on the label beside it.
                if (close + 1 < t.size() && t[close + 1].text == "{" && IsHeard(source, i + 2, close)) {
                    switches.push_back({close + 1, Matching(t, close + 1), {i + 2, close}});
                }
            }
            if (token.kind == Token::kWord && token.text == "case") {
                // The labels of a switch on the heard message less a number stand for that much more.
                const Switch* inner = nullptr;
                for (const Switch& s : switches) {
                    // With nested switches the one that begins last is the one the label belongs
                    // to. A switch on something unheard is not in the list.
                    if (s.begin < i && i < s.end && (inner == nullptr || s.begin > inner->begin)) inner = &s;
                }
                const size_t end = ExpressionEnd(t, i + 1, true);
                // A label outside any switch on a heard message is still tested, with offset 0, so
                // case 1033 is refused there too.
                const std::vector<int64_t> offsets =
                    inner != nullptr ? HeardOffsets(source, inner->heard, {i + 1, end}) : std::vector<int64_t>{0};
                CheckHeard(source, i + 1, end, offsets);
            }
            if (token.kind == Token::kPunct && IsComparison(token.text)) {
                const auto left = Operand(t, i, true);
                const auto right = Operand(t, i, false);
                // The two sides are tried in turn, so 1033 == message is found as well as message
                // == 1033.
                if (IsHeard(source, left.first, left.second)) {
                    CheckHeard(source, right.first, right.second, HeardOffsets(source, left, right));
                }
                if (IsHeard(source, right.first, right.second)) {
                    CheckHeard(source, left.first, left.second, HeardOffsets(source, right, left));
                }
            }
            // Tests the arguments at the positions Follow found to take a heard message. A
            // declaration is left out, since its brackets hold parameters and not values.
            if (token.kind == Token::kWord && i + 1 < t.size() && t[i + 1].text == "(" && !Declares(t, i)) {
                const auto args = Arguments(t, i + 1);
                for (size_t a = 0; a < args.size(); ++a) {
                    if (heardAt_.count({token.text, a}) != 0) CheckHeard(source, args[a].first, args[a].second);
                }
            }
            if (token.kind == Token::kWord && events_.count(token.text) != 0 &&
                (i + 1 >= t.size() || t[i + 1].text != "::")) {
                CheckEventName(source, i);
            }
            if (token.kind == Token::kWord &&
                (token.text == "EventList" || (token.text == "Listed" && i + 1 < t.size() && t[i + 1].text == "<"))) {
                Refuse(source, token.line, "an event made outside the list; name one of the list");
            }
            if (token.kind == Token::kWord && token.text.size() > 5 &&
                token.text.compare(token.text.size() - 5, 5, "_cast") == 0 && i + 1 < t.size() &&
                t[i + 1].text == "<") {
                const size_t close = Matching(t, i + 1);
                for (size_t k = i + 2; k < close && k < t.size(); ++k) {
                    if (t[k].text == "Event") Refuse(source, token.line, "a cast to an event; name one of the list");
                }
            }
        }
        // The tokens after the last semicolon or brace form a statement of their own, which
        // nothing in the loop has closed.
        CheckStatement(source, statement, t.size());
    }

    // A name of the list: no arithmetic on it, and no constant of that name with a number.
    void CheckEventName(const Source& source, size_t i) {
        // Two tests on one use of an event's name: whether an operator works on it, and whether
        // this is a definition that gives the name a number of its own.
        const auto& t = source.tokens;
        // Out through brackets and casts to the operators beside it.
        size_t left = i;
        if (left >= 2 && t[left - 1].text == "::") {
            while (left >= 2 && t[left - 1].text == "::" && t[left - 2].kind == Token::kWord) left -= 2;
        }
        size_t right = i + 1;
        // Widens [left, right) around the name until nothing changes, so that brackets and casts
        // cannot hide an operator. For static_cast<int>(kFoo) + 1 the range grows from kFoo over
        // the brackets to the cast, and the next token is then the +.
        for (bool moved = true; moved;) {
            moved = false;
            // (T) before the name or its brackets.
            if (left > 0 && t[left - 1].text == ")") {
                size_t k = left - 1;
                while (k > 0 && (IsTypeWord(t[k - 1].text) || t[k - 1].text == "::")) --k;
                // The bracket before the name is a cast just when type words fill it. An empty
                // bracket or one with another word in it is left alone.
                if (k > 0 && k < left - 1 && t[k - 1].text == "(") {
                    left = k - 1;
                    moved = true;
                }
            }
            // Brackets around it, and the cast that opens them: static_cast<T>(...), T(...), T{...}.
            if (left > 0 && right < t.size() &&
                ((t[left - 1].text == "(" && t[right].text == ")") ||
                 (t[left - 1].text == "{" && t[right].text == "}"))) {
                --left;
                ++right;
                moved = true;
                if (left > 0 && t[left - 1].text == ">") {
                    size_t k = left - 1;
                    int depth = 0;
                    while (k > 0) {
                        if (t[k].text == ">") ++depth;
                        if (t[k].text == "<" && --depth == 0) break;
                        --k;
                    }
                    // Takes the template arguments in only when a cast stands before them, so the
                    // > of a comparison does not widen the range.
                    if (k > 0 && t[k - 1].text.find("_cast") != std::string::npos) left = k - 1;
                } else if (left > 0 && IsTypeWord(t[left - 1].text)) {
                    --left;
                }
            }
        }
        // The operator may stand on either side, as in 1 + kFoo and kFoo + 1. After the name, &
        // and * do not count.
        const bool before = left > 0 && IsArithmetic(t[left - 1].text);
        const bool after =
            right < t.size() && IsArithmetic(t[right].text) && t[right].text != "&" && t[right].text != "*";
        if (before || after) Refuse(source, t[i].line, "arithmetic on event " + t[i].text + "; name each event");
        // A copy of the name with a number of its own.
        const bool brackets = i + 1 < t.size() && t[i + 1].text == "(" && Declares(t, i);
        // A word before the name that is :: or a member access means an existing thing of some
        // scope or object, not a new constant, so it is left out.
        if (i + 1 < t.size() && (t[i + 1].text == "=" || t[i + 1].text == "{" || brackets) && i > 0 &&
            t[i - 1].text != "::" && t[i - 1].text != "." && t[i - 1].text != "->") {
            const size_t begin = t[i + 1].text == "=" ? i + 2 : i + 1;
            const size_t end = t[i + 1].text == "=" ? ExpressionEnd(t, begin, false) : Matching(t, i + 1) + 1;
            for (const Value& v : Evaluate(source, begin, end)) {
                // One plain number among the values is enough for a refusal. A value that comes
                // from an event's name is let through.
                if (!v.named) {
                    Refuse(source, t[i].line, "a copy of event " + t[i].text + " with a number of its own");
                    break;
                }
            }
        }
    }

    // A statement about the heard message reads its lists and tables as heard.
    void CheckStatement(const Source& source, size_t begin, size_t end) {
        const auto& t = source.tokens;
        // Statements without a heard message are left alone, so a table may hold an event's number
        // as long as no heard message is looked up in it.
        if (begin >= end || !IsHeard(source, begin, end)) return;
        for (size_t i = begin; i < end; ++i) {
            if (t[i].text == "{") {
                // A list written in the statement itself, as in a range of values to search, is
                // checked with its braces so that each constant element is seen. Anything reported
                // twice is dropped by Refuse.
                CheckHeard(source, i, std::min(Matching(t, i) + 1, end));
                continue;
            }
            // The message itself is not a table, and a name after . or -> belongs to some object,
            // so neither is looked up.
            if (t[i].kind != Token::kWord || IsHeardAt(source, i)) continue;
            if (i > 0 && (t[i - 1].text == "." || t[i - 1].text == "->")) continue;
            const auto found = byName_.find(t[i].text);
            if (found == byName_.end()) continue;
            // Only a name whose value is a list (or a name for one) is a table.
            bool table = false;
            for (const Definition* definition : found->second) {
                const Definition* d = definition;
                // Follows a name that merely stands for another name, up to four steps, until a
                // value that opens with a brace is found. The limit also ends a pair of names that
                // refer to each other.
                for (int hops = 0; d != nullptr && hops < 4; ++hops) {
                    const auto& dt = d->source->tokens;
                    if (d->begin < d->end && dt[d->begin].text == "{") {
                        table = true;
                        break;
                    }
                    // A name for another (a range-for's variable, an alias): follow it once.
                    const Definition* next = nullptr;
                    if (d->end == d->begin + 1 && dt[d->begin].kind == Token::kWord) {
                        const auto further = byName_.find(dt[d->begin].text);
                        if (further != byName_.end() && !further->second.empty()) next = further->second.front();
                    }
                    d = next;
                }
                if (table) break;
            }
            // Evaluates the name alone, which gives the elements of its table, and compares each
            // with the events at offset 0.
            if (table) CheckHeard(source, i, i + 1);
        }
    }

    // Relative to the root and written with forward slashes, because ReadSources compares it with
    // the generic form of each path to leave the list out.
    static constexpr const char* kList = "src/foundation/EventCodes.h";
    fs::path root_;
    std::map<int64_t, std::string> eventName_;
    std::set<std::string> events_;
    // A deque, since definitions, functions and ranges refer to a Source by its address. The
    // address is also what decides whether two tokens are in the same file.
    std::deque<Source> sources_;
    std::map<std::string, const Source*> byPath_;
    // Mutable, like values_ below: both are caches filled by const methods, and their contents
    // follow from the sources and definitions, which no longer change by then.
    mutable std::map<const Source*, std::vector<const Source*>> reach_;
    std::deque<Definition> definitions_;
    std::map<std::string, std::vector<const Definition*>> byName_;
    // A half-open stretch of one file's tokens in which a name holds a heard message.
    struct Range {
        const Source* source;
        size_t begin, end;
    };
    std::map<std::string, std::vector<Range>> heardIn_;  // names that hold a heard message, and where
    std::set<std::string> heardEverywhere_;
    std::set<std::pair<std::string, size_t>> heardAt_;  // functions' parameters that take one
    std::set<std::string> returnsHeard_;               // functions that return one
    std::set<std::string> types_;                      // the sources' classes, structs, enums and aliases
    std::map<std::string, std::vector<Function>> functions_;
    std::vector<std::string> refusals_;
    mutable std::map<const Definition*, std::vector<Value>> values_;
};

}  // namespace

// Exit status 2 stands for a wrong call, apart from the 1 that Run returns for a refusal or an
// unreadable list, so a script can tell the two.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: event_number_check <source root>\n";
        return 2;
    }
    return Checker(argv[1]).Run();
}
