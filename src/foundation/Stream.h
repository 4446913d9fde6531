// The byte stream through which every record is written and read: saved games, resource files,
// the species file, the preferences, packets and digests. It fixes the byte form of the basic
// types: little-endian integers, strings as a 16-bit length and the characters, doubles as raw
// IEEE 754 bytes or as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/ViewField.h"

class StringC;

class Stream {
public:
    // The longest string a record may hold (the string's capacity is 16 bits).
    static constexpr int32_t kMaxStringLength = 32758;

    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;

    // What a kind does not implement reports and returns 0.
    virtual int32_t Tell();
    virtual int32_t Seek(int32_t pos);
    virtual int32_t GetSize();
    virtual int32_t SetSize(int32_t size);
    // Raw transfers return the bytes really moved.
    virtual int32_t Read(void* buffer, int32_t count);
    virtual int32_t Write(const void* buffer, int32_t count);
    virtual bool IsEof();
    // Bytes between the position and the end; limits every count read from outside.
    virtual int32_t BytesLeft();

    // Typed reads throw FormatException when the data ends before the value does; the variable
    // is then left as it was.
    // Doubles as decimal text: written in the shortest form that reads back exactly; read in that
    // form or the older "%.15g" one.
    virtual Stream& ReadDouble(double& value);
    virtual Stream& WriteDouble(double value);
    virtual Stream& ReadString(StringC& value);
    virtual Stream& ReadRawDouble(double& value);
    virtual Stream& ReadLong(int32_t& value);
    virtual Stream& ReadInt(int32_t& value);
    virtual Stream& ReadUShort(uint16_t& value);
    virtual Stream& ReadShort(int16_t& value);
    virtual Stream& ReadUChar(uint8_t& value);
    virtual Stream& ReadChar(char& value);
    virtual Stream& WriteString(const StringC& value);
    virtual Stream& WriteRawDouble(double value);
    virtual Stream& WriteLong(int32_t value);
    virtual Stream& WriteInt(int32_t value);
    virtual Stream& WriteUShort(uint16_t value);
    virtual Stream& WriteShort(int16_t value);
    virtual Stream& WriteUChar(uint8_t value);
    virtual Stream& WriteChar(char value);

    // One byte: the low byte of the value; bools and byte-sized fields.
    Stream& WriteInt8(int value);
    int ReadInt8();
    Stream& WriteBool(bool value) { return WriteInt8(value ? 1 : 0); }
    // Any byte other than 0 reads as true.
    Stream& ReadBool(bool& value);

    // The string record of a plain text, for callers that hold no StringC.
    Stream& WriteText(std::string_view text);
    Stream& ReadText(std::string& text);

    // Reads exactly count bytes or throws FormatException.
    void ReadExact(void* buffer, int32_t count);
    // Reads an int32 count and checks it: from 0 to limit, and no more elements than the rest of
    // the stream can hold at bytesEach bytes apiece. Throws FormatException otherwise, naming the
    // record, the field, the value and the caller's place.
    int32_t ReadCount(int32_t limit, int32_t bytesEach = 1, const char* record = "record",
                      const char* field = "count", const char* file = __builtin_FILE(), int line = __builtin_LINE());
    void CheckCount(int64_t count, int64_t limit, int64_t bytesEach = 1, const char* record = "record",
                    const char* field = "count", const char* file = __builtin_FILE(), int line = __builtin_LINE());
    // A counter that only grows in play (a year, an id counter, a serial) is at most this in a
    // record: over a whole game play adds far less than the int32 range above it.
    static constexpr int32_t kMaxCounter = 1'000'000'000;
    // Reads an int32 counter (ReadLong, as records store them) and checks it is from least to
    // kMaxCounter; throws FormatException otherwise, naming the record, the field, the value and
    // the caller's place.
    int32_t ReadCounter(const char* record, const char* field, int32_t least = 0, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE());
    static int32_t CheckCounter(int32_t value, const char* record, const char* field, int32_t least = 0,
                                const char* file = __builtin_FILE(), int line = __builtin_LINE());
    // Reads a double (ReadDouble) and checks it is a number from least to most: a nan or an
    // infinity read from a file spreads through every sum it enters. Throws FormatException,
    // naming the record, the field, the value and the caller's place.
    double ReadFinite(const char* record, const char* field, double least = -kMaxFinite, double most = kMaxFinite,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE());
    static constexpr double kMaxFinite = 1.7976931348623157e308;

    // whence 1: from the start; 2: back from the end; 3: from the position; else the position.
    // The target is clamped to 0 .. size + 1.
    int32_t SeekFrom(int32_t offset, int32_t whence);
    // Reads without moving: the position is restored afterwards.
    int32_t Peek(void* buffer, int32_t count);

    // The version of the records' byte form, so that a field added later is read only from
    // records that hold it. A saved game's head names its version (0: a save from before heads
    // did) and the loader puts it on the stream the readers read; every other stream carries the
    // version of now.
    static constexpr int32_t kRecordVersion = 1;
    int32_t GetRecordVersion() const { return recordVersion_; }
    void SetRecordVersion(int32_t version) { recordVersion_ = version; }

    // A value of what one machine's screens keep (ViewField), which `write` puts on this stream
    // as any other value; a stream that leaves the view out (the digest the machines of a network
    // game compare) skips it.
    template <class Write>
    Stream& WriteView(ViewField field, Write&& write) {
        if (!holdsView_) return *this;
        viewField_ = field;
        write(*this);
        viewField_.reset();
        return *this;
    }
    // The view field being written, for a stream that sets those values apart; none outside
    // WriteView.
    std::optional<ViewField> GetViewField() const { return viewField_; }

protected:
    // For the kinds of stream whose record is the game alone.
    void LeaveViewOut() { holdsView_ = false; }

private:
    int32_t recordVersion_ = kRecordVersion;
    bool holdsView_ = true;
    std::optional<ViewField> viewField_;
};
