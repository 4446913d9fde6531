// Fields of the tab-separated text inputs.
#include "foundation/TextInStream.h"

#include <charconv>
#include <string>
#include <utility>

#include "foundation/FormatException.h"
#include "foundation/StringC.h"

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

bool IsCommentStart(char c) { return c == '@' || c == '~'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The refusal of a number field, naming the text it holds as written.
FormatException NotANumber(const std::string& token) {
    return FormatException::Refused(TextInStream::kBadNumber, "\"" + token + "\" is not a number");
}

}  // namespace

bool TextInStream::NextChar(char& c) { return inner_->Read(&c, 1) == 1; }

std::string TextInStream::ReadToken() {
    std::string token;
    char c = 0;
    fieldPosition_ = inner_->Tell();
    // A field asked for when the text has ended is a record with missing fields.
    if (!NextChar(c)) throw FormatException::Refused("a field missing: the text ends before it");
    do {
        // An empty field stands where it ends, after any comment: on its own line.
        if (token.empty() && (c == delimiter_ || c == kLineFeed || c == kCarriageReturn)) {
            fieldPosition_ = inner_->Tell() - 1;
        }
        if (c == delimiter_ || c == kLineFeed) break;
        if (c == kCarriageReturn) {
            // The LF of a CR LF belongs to the same line break; anything else starts the next field.
            char next = 0;
            if (NextChar(next) && next != kLineFeed) inner_->Seek(inner_->Tell() - 1);
            break;
        }
        if (IsCommentStart(c)) {
            while (NextChar(c) && c != kLineFeed) {
            }
            continue;
        }
        if (token.empty()) fieldPosition_ = inner_->Tell() - 1;
        token.push_back(c);
    } while (NextChar(c));
    return token;
}

Stream& TextInStream::ReadString(StringC& value) {
    std::string token = ReadToken();
    if (token.size() > static_cast<size_t>(StringC::kMaxLength)) {
        throw FormatException::OutOfBounds("text", "length", static_cast<double>(token.size()), 0, StringC::kMaxLength);
    }
    value.AssignBytes(token.data(), static_cast<int>(token.size()));
    return *this;
}

int64_t TextInStream::ReadNumberToken(int64_t lowest, int64_t highest) {
    const std::string token = ReadToken();
    size_t start = token.find_first_not_of(' ');
    // An empty field is no 0: a value left out would otherwise be taken as one.
    if (start == std::string::npos) throw NotANumber(token);
    const size_t end = token.find_last_not_of(' ') + 1;

    std::string number;
    if (token[start] == '-') number.push_back(token[start++]);
    int digitsInGroup = 0;
    bool grouped = false;
    for (size_t i = start; i < end; ++i) {
        const char c = token[i];
        if (IsDigit(c)) {
            number.push_back(c);
            ++digitsInGroup;
        } else if (c == ',' && digitsInGroup > 0 && (grouped ? digitsInGroup == 3 : digitsInGroup <= 3)) {
            grouped = true;
            digitsInGroup = 0;
        } else {
            throw NotANumber(token);
        }
    }
    // Digits are needed: one to three before the first ',', exactly three after each.
    if (digitsInGroup == 0 || (grouped && digitsInGroup != 3)) throw NotANumber(token);
    int64_t value = 0;
    auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Named as written: a number too wide for the field may be too wide for any.
    if (error != std::errc() || last != number.data() + number.size() || value < lowest || value > highest) {
        throw FormatException::Refused("number " + number + " outside " + std::to_string(lowest) + ".." +
                                       std::to_string(highest) + ", the field's width");
    }
    return value;
}

Stream& TextInStream::ReadDouble(double& value) {
    const std::string token = ReadToken();
    const size_t start = token.find_first_not_of(' ');
    if (start == std::string::npos) throw NotANumber(token);
    const size_t end = token.find_last_not_of(' ') + 1;
    // An optional '-', digits and at most one '.': a letter, a second sign or trailing text is no
    // part of a number.
    bool digits = false;
    bool point = false;
    for (size_t i = token[start] == '-' ? start + 1 : start; i < end; ++i) {
        if (IsDigit(token[i])) {
            digits = true;
        } else if (token[i] == '.' && !point) {
            point = true;
        } else {
            throw NotANumber(token);
        }
    }
    if (!digits) throw NotANumber(token);
    const std::string number = token.substr(start, end - start);
    double parsed = 0;
    auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (error == std::errc::result_out_of_range) throw FormatException::Refused("number " + number + " too large");
    if (error != std::errc() || last != number.data() + number.size()) throw NotANumber(token);
    value = parsed;
    return *this;
}

// Signed and unsigned readings of the same width are both accepted: "-1" in a byte field is 255.
Stream& TextInStream::ReadLong(int32_t& value) {
    value = static_cast<int32_t>(ReadNumberToken(INT32_MIN, INT32_MAX));
    return *this;
}

Stream& TextInStream::ReadInt(int32_t& value) { return ReadLong(value); }

Stream& TextInStream::ReadUShort(uint16_t& value) {
    value = static_cast<uint16_t>(ReadNumberToken(0, UINT16_MAX));
    return *this;
}

Stream& TextInStream::ReadShort(int16_t& value) {
    value = static_cast<int16_t>(ReadNumberToken(INT16_MIN, INT16_MAX));
    return *this;
}

Stream& TextInStream::ReadUChar(uint8_t& value) {
    value = static_cast<uint8_t>(ReadNumberToken(0, UINT8_MAX));
    return *this;
}

Stream& TextInStream::ReadChar(char& value) {
    value = static_cast<char>(ReadNumberToken(INT8_MIN, INT8_MAX));
    return *this;
}

void TextInStream::RefuseClassId(std::string detail) {
    if (classIdPosition_ >= 0) fieldPosition_ = classIdPosition_;
    throw FormatException::Refused(std::move(detail));
}

void TextInStream::RefuseAt(int32_t fieldPosition, std::string detail) {
    fieldPosition_ = fieldPosition;
    throw FormatException::Refused(std::move(detail));
}

void TextInStream::CheckNamesTechnology(int32_t number) const {
    if (technologies_ != nullptr && technologies_->count(number) == 0) {
        throw FormatException::Refused("technology " + std::to_string(number) + ", which none of the technologies is");
    }
    if (named_ != nullptr) named_->push_back({number, fieldPosition_});
}

int32_t TextInStream::ClassOfTechnology(int32_t number) const {
    if (classes_ == nullptr) return 0;
    const auto found = classes_->find(number);
    return found != classes_->end() ? found->second : 0;
}
