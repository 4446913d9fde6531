// A designer's text input opened for the typed reads of its records.
#include "foundation/TextInputFile.h"

#include "foundation/BufInStream.h"
#include "foundation/BuildException.h"
#include "foundation/FormatException.h"
#include "foundation/TextInStream.h"

namespace {
constexpr int32_t kInputBufferSize = 16466;
}

// The streams are stacked: text_ reads through buffer_, which reads through file_. Members are
// destroyed in reverse order of declaration, so each stream goes before the one it reads from.
TextInputFile::TextInputFile(const std::string& path) : file_(path) {
    if (!file_.Open(true, false)) {
        throw BuildException(BuildException::kMissingFile, path);
    }
    buffer_ = std::make_unique<BufInStream>(&file_, kInputBufferSize);
    text_ = std::make_unique<TextInStream>(buffer_.get());
}

// Defined here because the header only forward-declares BufInStream and TextInStream, and
// unique_ptr needs the complete types to delete them.
TextInputFile::~TextInputFile() = default;

bool TextInputFile::AtEnd() {
    const int32_t start = text_->Tell();
    char c = 0;
    bool inComment = false;
    while (text_->Read(&c, 1) == 1) {
        if (inComment) {
            inComment = c != '\n';
        } else if (c == '@' || c == '~') {
            inComment = true;
        } else if (c != '\r' && c != '\n' && c != '\t' && c != ' ') {
            // Goes back to where the check began, not just one character, so the next typed read
            // meets the whole field and skips its comments itself.
            text_->Seek(start);
            return false;
        }
    }
    return true;
}

// Counts by rereading tokens from `from`: in "4<TAB>5<TAB>6", position 2 gives field 2. ReadToken
// also moves what GetFieldPosition returns, so take that value before calling this.
int TextInputFile::FieldNumberAt(int32_t from, int32_t position) {
    const int32_t start = text_->Tell();
    text_->Seek(from);
    int field = 0;
    try {
        for (;;) {
            text_->ReadToken();
            ++field;
            if (text_->GetFieldPosition() >= position) break;
        }
    } catch (const FormatException&) {
        ++field;  // the field the text ended before
    }
    text_->Seek(start);
    return field;
}

std::string TextInputFile::NoteAt(int32_t position) {
    const int32_t start = text_->Tell();
    text_->Seek(position);
    std::string line;
    char c = 0;
    while (text_->Read(&c, 1) == 1 && c != '\n' && c != '\r') line.push_back(c);
    text_->Seek(start);
    // The field ends at its tab; only blanks may stand between it and the comment.
    const size_t tab = line.find(TextInStream::kTab);
    // A comment mark before the tab means the tab belongs to the comment, not to the field's end.
    if (tab == std::string::npos || line.find_first_of("@~") < tab) return {};
    const size_t mark = line.find_first_not_of(" \t", tab);
    if (mark == std::string::npos || (line[mark] != '@' && line[mark] != '~')) return {};
    const size_t first = line.find_first_not_of(' ', mark + 1);
    if (first == std::string::npos) return {};
    // For "40<TAB>@ structure", tab is 2, mark 3 and first 5, which leaves "structure".
    return line.substr(first, line.find_last_not_of(" \t") + 1 - first);
}

// Like FieldNumberAt, this changes what GetFieldPosition returns. Past the end of the text the
// field stays empty, and so does the result.
std::string TextInputFile::NumberAt(int32_t position) {
    const int32_t start = text_->Tell();
    std::string field;
    text_->Seek(position);
    try {
        field = text_->ReadToken();
    } catch (const FormatException&) {
    }
    text_->Seek(start);
    const size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    field = field.substr(first, field.find_last_not_of(' ') + 1 - first);
    const size_t digit = field[0] == '-' ? 1 : 0;
    if (digit >= field.size() || field[digit] < '0' || field[digit] > '9') return {};
    return field;
}

int TextInputFile::LineAt(int32_t position) {
    const int32_t start = text_->Tell();
    text_->Seek(0);
    int line = 1;
    char c = 0;
    char previous = 0;
    // LF, CR LF and a lone CR each end a line.
    for (int32_t at = 0; at < position && text_->Read(&c, 1) == 1; ++at) {
        if (c == '\r' || (c == '\n' && previous != '\r')) ++line;
        previous = c;
    }
    text_->Seek(start);
    return line;
}
