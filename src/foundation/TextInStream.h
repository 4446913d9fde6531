// Reads the designers' tab-separated text files through the ordinary typed reads, so a record is
// read from text with the same code that reads it from a resource file.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/FilterStream.h"

// A field ends at the delimiter (a tab), at a line break (CR LF, LF, or a lone CR) or at the end
// of the text. '@' or '~' starts a comment that runs to the end of its line; the field goes on
// after it, so a comment after a field's tab annotates the field that follows.
class TextInStream : public FilterStream {
public:
    static constexpr char kTab = '\t';
    static constexpr const char* kBadNumber = "a number field holds characters that are not part of a number";

    explicit TextInStream(Stream* inner, char delimiter = kTab) : FilterStream(inner), delimiter_(delimiter) {}

    // A field of text, spaces kept.
    Stream& ReadString(StringC& value) override;
    // A number field is read whole. An integer field is an optional '-' and digits, with spaces
    // around it and ',' between groups of three digits allowed ("1,500" reads as 1500); a decimal
    // field an optional '-', digits and at most one '.'. An empty field, or any other character
    // ("1.5" in an integer, "4o", "--4", "1e3x"), throws FormatException (kBadNumber, with the
    // field's text in its detail) rather than being dropped or read as 0, so a typo cannot
    // silently become another number. A value that does not fit the variable throws
    // FormatException, as does a field asked for after the end of the text.
    Stream& ReadDouble(double& value) override;
    Stream& ReadRawDouble(double& value) override { return ReadDouble(value); }
    Stream& ReadLong(int32_t& value) override;
    Stream& ReadInt(int32_t& value) override;
    Stream& ReadUShort(uint16_t& value) override;
    Stream& ReadShort(int16_t& value) override;
    Stream& ReadUChar(uint8_t& value) override;
    Stream& ReadChar(char& value) override;

    // A technology number a record names, and where its field begins.
    struct NamedTechnology {
        int32_t number;
        int32_t position;
    };
    // The technology numbers of the inputs being compiled (null: none known, nothing checked),
    // and where to note every number a record names (null: nowhere). A number that names a
    // technology and is none of them throws FormatException.
    void KnowTechnologies(const std::set<int32_t>* numbers, std::vector<NamedTechnology>* named = nullptr) {
        technologies_ = numbers;
        named_ = named;
    }
    void CheckNamesTechnology(int32_t number) const;
    // Whether the number is among the technologies known (true while none are known).
    bool KnowsTechnology(int32_t number) const { return technologies_ == nullptr || technologies_->count(number) != 0; }
    // The class ids of the technologies read so far, by number (null: none), and the class id of
    // one of them; 0 for a number not among them.
    void KnowTechnologyClasses(const std::map<int32_t, int32_t>* classes) { classes_ = classes; }
    int32_t ClassOfTechnology(int32_t number) const;

    // Where the record's class id was read (its reader may find it is not the class the rest of
    // the record asks for), until ForgetClassId.
    void MarkClassId() { classIdPosition_ = fieldPosition_; }
    void ForgetClassId() { classIdPosition_ = -1; }
    // Refuses the record at its class id, so the refusal names that field's line (else the field
    // last read): throws FormatException::Refused(detail).
    [[noreturn]] void RefuseClassId(std::string detail);
    // Refuses the record at a field read before (where GetFieldPosition stood after it), for a
    // value only what follows it shows wrong: throws FormatException::Refused(detail).
    [[noreturn]] void RefuseAt(int32_t fieldPosition, std::string detail);

    // The next field's characters.
    std::string ReadToken();
    // Where the last field read began: its first character after any comment; for an empty
    // field, where it ends (its tab or line break), so it stands on its own line.
    int32_t GetFieldPosition() const { return fieldPosition_; }

private:
    int64_t ReadNumberToken(int64_t lowest, int64_t highest);
    bool NextChar(char& c);

    char delimiter_;
    int32_t fieldPosition_ = 0;
    int32_t classIdPosition_ = -1;
    const std::set<int32_t>* technologies_ = nullptr;
    const std::map<int32_t, int32_t>* classes_ = nullptr;
    std::vector<NamedTechnology>* named_ = nullptr;
};
