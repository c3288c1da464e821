#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

// A comma-separated file read whole into memory, answering look-ups by row and column, or by row and the column
// name that the first record (the header) gives.
//
// Records end at LF, CR LF or CR; empty records are skipped. A field is plain (up to the next separator
// character) or quoted: a quoted field runs to the next '"', and the character after the closing quote is taken
// as its separator whatever it is; an opening quote without a closing one gives an empty field and the text after
// it is read as the next field. There is no escaping, and spaces stay in the fields.
class CSVParse : public engine::Ref {
public:
    // A parser with the separator "," holding the file; null when the file cannot be read.
    static CSVParse* create(const std::string& fileName);

    explicit CSVParse(std::string separator = ",");

    // Reads the file (through the search paths), replacing what was held; false when it cannot be read.
    bool loadFile(const std::string& fileName);
    // The fields of one record.
    std::vector<std::string> split(const std::string& record) const;

    std::size_t getRowCount() const { return m_records.size(); }
    // The field's text; "" when the row or the column does not exist.
    const char* getData(unsigned row, unsigned column) const;
    // The header index of the column name when the row exists and has a field there; -1 otherwise.
    int findColsData(unsigned row, const std::string& name) const;
    // The row's field in the named column; "" when the column or the field does not exist.
    const char* getDatas(unsigned row, const std::string& name) const;

private:
    // A quoted field starting at position (just after the quote); returns the position of its separator.
    std::size_t advquoted(const std::string& record, std::string& field, std::size_t position) const;
    // A plain field starting at position; returns the position of its separator (the record's size at the end).
    std::size_t advplain(const std::string& record, std::string& field, std::size_t position) const;

    std::string m_separator;
    std::vector<std::vector<std::string>> m_records;
};
