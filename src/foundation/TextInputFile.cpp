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
