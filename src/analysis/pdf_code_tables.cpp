/*
 * Builds the byte-to-byte tables that turn one-byte font codes into plain text, and applies a
 * table to a run of bytes. The printable table is a compile-time constant handed out by reference.
 * The fold table starts as a copy of it and overwrites each run of codes listed in kWinAnsiFolds,
 * so codes in no run keep their printable entry or 0.
 */
#include "analysis/pdf_code_tables.h"

namespace Tarnwell::Pdf {
namespace {

constexpr CodeTable MakePrintableTable() {
  // table{} zero-fills, so every code outside the loop's range is dropped by MapBytes.
  CodeTable table{};
  for (int code = 0x20; code <= 0x7E; ++code) table[code] = static_cast<unsigned char>(code);
  return table;
}

constexpr CodeTable kPrintableTable = MakePrintableTable();

// A run of Windows-1252 codes and the ASCII byte they fold to.
struct FoldRange {
  int first;
  int last;
  char output;
};

constexpr FoldRange kWinAnsiFolds[] = {
    {0x80, 0x80, 'E'}, {0x82, 0x82, '\''}, {0x83, 0x83, 'f'}, {0x84, 0x84, '"'}, {0x85, 0x85, '.'}, {0x86, 0x87, '+'},
    {0x88, 0x88, '^'}, {0x89, 0x89, '%'},  {0x8A, 0x8A, 'S'}, {0x8B, 0x8B, '<'}, {0x8C, 0x8C, 'O'}, {0x91, 0x92, '\''},
    {0x93, 0x94, '"'}, {0x95, 0x95, '*'},  {0x96, 0x97, '-'}, {0x99, 0x99, 'T'}, {0x9A, 0x9A, 's'}, {0x9B, 0x9B, '>'},
    {0x9C, 0x9C, 'o'}, {0xA0, 0xA0, ' '},  {0xC0, 0xC6, 'A'}, {0xC7, 0xC7, 'C'}, {0xC8, 0xCB, 'E'}, {0xCC, 0xCF, 'I'},
    {0xD0, 0xD0, 'D'}, {0xD1, 0xD1, 'N'},  {0xD2, 0xD6, 'O'}, {0xD7, 0xD7, 'x'}, {0xD8, 0xD8, 'O'}, {0xD9, 0xDC, 'U'},
    {0xDD, 0xDD, 'Y'}, {0xDE, 0xDE, 'T'},  {0xDF, 0xDF, 's'}, {0xE0, 0xE6, 'a'}, {0xE7, 0xE7, 'c'}, {0xE8, 0xEB, 'e'},
    {0xEC, 0xEF, 'i'}, {0xF0, 0xF0, 'd'},  {0xF1, 0xF1, 'n'}, {0xF2, 0xF6, 'o'}, {0xF7, 0xF7, '/'}, {0xF8, 0xF8, 'o'},
    {0xF9, 0xFC, 'u'}, {0xFD, 0xFD, 'y'},  {0xFE, 0xFE, 't'}, {0xFF, 0xFF, 'y'},
};

}  // namespace

const CodeTable& PrintableTable() { return kPrintableTable; }

CodeTable BuildWinAnsiFoldTable() {
  // Runs are applied in list order on top of the printable entries; codes that no run covers keep
  // them.
  CodeTable table = kPrintableTable;
  for (const FoldRange& fold : kWinAnsiFolds)
    for (int code = fold.first; code <= fold.last; ++code) table[code] = static_cast<unsigned char>(fold.output);
  return table;
}

std::string MapBytes(std::string_view bytes, const CodeTable& table) {
  std::string text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    // The cast keeps bytes above 0x7F from indexing the table with a negative value.
    unsigned char mapped = table[static_cast<unsigned char>(byte)];
    // Each byte is handled alone: with the printable table, "\r\n" becomes two line feeds, while a
    // table with its own entry for a line end outputs that entry instead.
    if (mapped != 0)
      text += static_cast<char>(mapped);
    else if (byte == '\n' || byte == '\r')
      text += '\n';
  }
  return text;
}

}  // namespace Tarnwell::Pdf
