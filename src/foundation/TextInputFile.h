// A designer's text input opened for the typed reads of its records: how the builders read their
// lists and record files.
#pragma once

#include <memory>
#include <string>

#include "foundation/FileStream.h"

class BufInStream;
class TextInStream;

class TextInputFile {
public:
    // Throws BuildException "Couldn't open this file" naming the path when it cannot be opened.
    explicit TextInputFile(const std::string& path);
    ~TextInputFile();
    TextInputFile(const TextInputFile&) = delete;
    TextInputFile& operator=(const TextInputFile&) = delete;

    TextInStream& Text() { return *text_; }

    // True when only line breaks, blanks, tabs and comments remain: a last comment or an empty
    // line after the last record starts no record.
    bool AtEnd();

    // The line (from 1) that a position of the text lies on; the reading position stays.
    int LineAt(int32_t position);
    // Which field (from 1) of those read from `from` on begins at a position (one after the last
    // when the text ends there); the reading position stays.
    int FieldNumberAt(int32_t from, int32_t position);
    // The designer's name for the field that begins at a position: the comment after its tab on
    // its line ("40<TAB>@ structure" names "structure"); empty when another field or nothing
    // follows it there. The reading position stays.
    std::string NoteAt(int32_t position);
    // The field that begins at a position, without its blanks, when it reads like a number (a
    // digit first, or '-' and a digit); empty otherwise. The reading position stays.
    std::string NumberAt(int32_t position);

private:
    FileStream file_;
    std::unique_ptr<BufInStream> buffer_;
    std::unique_ptr<TextInStream> text_;
};
