// A designer's text input opened for the typed reads of its records.
#include "foundation/TextInputFile.h"

#include "foundation/BufInStream.h"
#include "foundation/BuildException.h"
#include "foundation/TextInStream.h"

namespace {
constexpr int32_t kInputBufferSize = 16466;
}

TextInputFile::TextInputFile(const std::string& path) : file_(path) {
    if (!file_.Open(true, false)) {
        throw BuildException(BuildException::kMissingFile, path);
    }
    buffer_ = std::make_unique<BufInStream>(&file_, kInputBufferSize);
    text_ = std::make_unique<TextInStream>(buffer_.get());
}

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
            text_->Seek(start);
            return false;
        }
    }
    return true;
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
