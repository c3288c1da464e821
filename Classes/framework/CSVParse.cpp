/*
 * Reads a whole file, cuts it into records at line ends and cuts each record into fields, then
 * answers look-ups from m_records. split walks a record with advquoted and advplain, which both
 * return the index where the field stopped; the next field starts one further. Line ends are cut
 * before quotes are looked at, so a quoted field cannot span lines.
 */
#include "framework/CSVParse.h"

#include <utility>

#include "engine/platform/FileUtils.h"

CSVParse* CSVParse::create(const std::string& fileName)
{
    auto* parser = new CSVParse();
    if (!parser->loadFile(fileName)) {
        delete parser;
        return nullptr;
    }
    parser->autorelease();
    return parser;
}

CSVParse::CSVParse(std::string separator) : m_separator(std::move(separator)) {}

bool CSVParse::loadFile(const std::string& fileName)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fileName);
    if (path.empty()) return false;
    const std::string text = files->getStringFromFile(path);
    // Empty text can mean an empty file or a failed read; the size tells them apart. An empty file
    // loads with no records, while a failure returns before the old records are cleared.
    if (text.empty() && files->getFileSize(path) != 0) return false;
    m_records.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) m_records.push_back(split(text.substr(start, end - start)));
        // For "a,b\r\nc" the first end is 3 and both line-end characters are skipped, so start
        // becomes 5. At the end of the text compare sees an empty range, and the extra 1 ends the
        // loop.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return true;
}

std::vector<std::string> CSVParse::split(const std::string& record) const
{
    std::vector<std::string> fields;
    std::string field;
    std::size_t position = 0;
    std::size_t end;
    do {
        if (position < record.size() && record[position] == '"') end = advquoted(record, field, position + 1);
        else end = advplain(record, field, position);
        fields.push_back(field);
        // A separator at the end yields a last empty field: "a," gives "a", then position 2 equals
        // the size and advplain returns "".
        position = end + 1;
    } while (end < record.size());
    return fields;
}

std::size_t CSVParse::advquoted(const std::string& record, std::string& field, std::size_t position) const
{
    const std::size_t close = record.find('"', position);
    if (close == std::string::npos) {
        field.clear();
        // Returns the index of the opening quote itself, so split goes on just behind it: "ab with
        // a lone leading quote gives an empty field and then ab.
        return position - 1;
    }
    field = record.substr(position, close - position);
    return close + 1;
}

std::size_t CSVParse::advplain(const std::string& record, std::string& field, std::size_t position) const
{
    // find_first_of takes m_separator as a set of characters, so with ";," either one ends a
    // field.
    std::size_t end = record.find_first_of(m_separator, position);
    if (end == std::string::npos) end = record.size();
    field = record.substr(position, end - position);
    return end;
}

const char* CSVParse::getData(unsigned row, unsigned column) const
{
    if (row >= m_records.size() || column >= m_records[row].size()) return "";
    // The pointer leads into m_records and is valid only until the next loadFile or the parser's
    // end.
    return m_records[row][column].c_str();
}

int CSVParse::findColsData(unsigned row, const std::string& name) const
{
    if (row >= m_records.size()) return -1;
    const std::vector<std::string>& header = m_records[0];
    for (std::size_t i = 0; i < header.size() && i < m_records[row].size(); ++i)
        if (header[i] == name) return static_cast<int>(i);
    return -1;
}

const char* CSVParse::getDatas(unsigned row, const std::string& name) const
{
    const int column = findColsData(0, name);
    if (column < 0) return "";
    return getData(row, static_cast<unsigned>(column));
}
