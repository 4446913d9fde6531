// The game's one string: an owned run of 8-bit characters with a 16-bit length and capacity.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class CommaNumber;
class TextSpan;

// Every operation keeps the text NUL-terminated once a block exists. Positions and counts out of
// range are reported with ORV_ASSERT and clipped; a length beyond kMaxLength is clipped to it.
class StringC {
public:
    // The capacity is 16 bits: 32759 characters would need a block of 32768.
    static constexpr int kMaxLength = 32758;
    // As a length argument: all the remaining characters of the source.
    static constexpr int kAllRest = 32766;

    StringC() = default;
    StringC(const StringC& src, int len = kAllRest, int pos = 0);
    StringC(const char* text, int len = kAllRest, int pos = 0);
    StringC(char c, int count);
    explicit StringC(const CommaNumber& number);
    explicit StringC(const TextSpan& span);
    // The moved-from string has no block, like a new one.
    StringC(StringC&& other) noexcept;
    virtual ~StringC();

    StringC& operator=(const StringC& src) { return AssignString(src); }
    StringC& operator=(StringC&& other) noexcept;
    StringC& operator=(const char* text) { return AssignCString(text); }

    // Assign: the old characters are never copied into a new block.
    StringC& AssignSubstring(const StringC& src, int len, int pos);
    StringC& AssignCSubstring(const char* src, int len, int pos);
    StringC& AssignFill(char c, int count);
    StringC& AssignCommaNumber(const CommaNumber& number);
    StringC& AssignSpan(const TextSpan& span);
    StringC& AssignString(const StringC& src) { return AssignSubstring(src, kAllRest, 0); }
    StringC& AssignCString(const char* src) { return AssignCSubstring(src, kAllRest, 0); }
    StringC& AssignChar(char c) { return AssignFill(c, 1); }
    StringC& AssignNumber(const CommaNumber& number) { return AssignCommaNumber(number); }
    // Exactly count bytes, NULs included (the stream form of a string may hold any byte).
    StringC& AssignBytes(const char* bytes, int count);
    // Length 0; the block stays for reuse.
    StringC& Clear();

    // Append: a count of 0 or less appends nothing.
    StringC& AppendSubstring(const StringC& src, int len, int pos);
    StringC& AppendCSubstring(const char* src, int len, int pos);
    StringC& AppendFill(char c, int count);
    StringC& AppendCommaNumber(const CommaNumber& number);
    StringC& AppendSpan(const TextSpan& span);
    StringC& AppendString(const StringC& src) { return AppendSubstring(src, kAllRest, 0); }
    StringC& AppendCString(const char* src) { return AppendCSubstring(src, kAllRest, 0); }
    StringC& AppendChar(char c) { return AppendFill(c, 1); }
    StringC& AppendNumber(const CommaNumber& number) { return AppendCommaNumber(number); }
    StringC& AppendBytes(const char* bytes, int count);

    // Insert at pos (0 to length); the characters from pos move back.
    StringC& InsertSubstring(int pos, const StringC& src, int len = kAllRest, int srcPos = 0);
    StringC& InsertCSubstring(int pos, const char* src, int len = kAllRest, int srcPos = 0);
    StringC& InsertFill(int pos, char c, int count);
    StringC& InsertCommaNumber(int pos, const CommaNumber& number);

    // Replace the count characters at pos by the new ones.
    StringC& ReplaceSubstring(int pos, int count, const StringC& src, int len = kAllRest, int srcPos = 0);
    StringC& ReplaceCSubstring(int pos, int count, const char* src, int len = kAllRest, int srcPos = 0);
    StringC& ReplaceFill(int pos, int count, char c, int n);
    StringC& ReplaceCommaNumber(int pos, int count, const CommaNumber& number);

    // Note the order: how many, then where.
    StringC& Remove(int count, int pos);

    // Null for a string that never had a block.
    const char* GetText() const { return text_.get(); }
    const char* GetCString() const { return text_.get(); }
    // Never null: the empty text for a string without a block.
    std::string_view Chars() const;
    int GetLength() const { return length_; }
    int GetCapacity() const { return capacity_; }

    // A byte comparison; a string without a block and a null text both count as empty.
    bool EqualsText(const char* text) const;

    // A length byte min(length, max) and that many characters, no terminator. The byte count is
    // also clipped to what out holds.
    void ToPascal(std::span<uint8_t> out, uint8_t max) const;

    // For readers of the stream form: a fresh block for n characters (the old ones are not kept),
    // the length set to n, and the n characters, all NUL, handed back to be filled.
    std::span<char> SetLengthForRead(int n);

    // The block size the capacity rule gives for a length: the two low bits of length + 1
    // cleared, plus 8.
    static int CapacityFor(int length) { return ((length + 1) & ~3) + 8; }

protected:
    // Makes sure a block for length characters exists; the text is kept.
    void Reserve(int length);

private:
    // The one edit behind every operation: the count characters at pos become n characters taken
    // from src, or n copies of fill when src is null. pos and count are valid here.
    void Splice(int pos, int count, const char* src, int n, char fill);
    // The source range of a C string: pos checked against its length, the count clipped.
    static int CSourceCount(const char* src, int len, int& pos);
    static int SourceCount(int srcLength, int len, int& pos);
    // The characters from pos on; null for a string without a block.
    const char* CharsAt(int pos) const { return text_ != nullptr ? text_.get() + pos : nullptr; }

    std::unique_ptr<char[]> text_;
    int16_t length_ = 0;
    int16_t capacity_ = 0;
};

bool operator==(const StringC& a, const StringC& b);
bool operator==(const StringC& a, const char* b);

bool StringDiffersFromText(const StringC& string, const char* text);
StringC ConcatStrings(const StringC& a, const StringC& b);
StringC ConcatStringText(const StringC& a, const char* b);
StringC ConcatTextString(const char* a, const StringC& b);
