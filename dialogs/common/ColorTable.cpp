/*
 * Keeps one table of 20 colours for the whole process, in which the use orders stay a permutation
 * of 1 to 20. Use moves a cell to the front of that order; UseOther finds a colour or puts it in
 * place of the least recently used one, then goes through Use. Reset copies the starting table
 * back. A cell number outside 0 to 19 gives an invalid colour, order 0 or no change.
 */
#include "ColorTable.h"

#include <array>

namespace ColorTable {
namespace {

struct Entry {
    QRgb rgb;
    int useOrder;
};

// The reserved colours of the standard system palette, four to a row, with the use order that
// has black the most and cream the least recently used.
constexpr std::array<Entry, kCellCount> kStart = {{
    {0x000000, 1},  {0x800000, 3},  {0x008000, 5},  {0x808000, 7},  {0x000080, 9},  {0x800080, 11}, {0x008080, 13},
    {0xC0C0C0, 15}, {0xC0DCC0, 17}, {0xA6CAF0, 19}, {0xFFFBF0, 20}, {0xA0A0A4, 18}, {0x808080, 16}, {0xFF0000, 14},
    {0x00FF00, 12}, {0xFFFF00, 10}, {0x0000FF, 8},  {0xFF00FF, 6},  {0x00FFFF, 4},  {0xFFFFFF, 2},
}};

std::array<Entry, kCellCount> g_table = kStart;

bool IsCell(int cell) { return cell >= 0 && cell < kCellCount; }

}  // namespace

QColor Color(int cell) { return IsCell(cell) ? QColor(g_table[cell].rgb) : QColor(); }

int UseOrder(int cell) { return IsCell(cell) ? g_table[cell].useOrder : 0; }

int FindColor(const QColor& color) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        // color.rgb() has 0xFF in its top byte and the starting entries have 0 there, so only the
        // low 24 bits are compared.
        if ((g_table[cell].rgb & 0xFFFFFF) == (color.rgb() & 0xFFFFFF)) return cell;
    }
    return -1;
}

// Using the cell of order 5 turns orders 1 to 4 into 2 to 5 and makes that cell 1; orders 6 to 20
// stay, so no order appears twice.
void Use(int cell) {
    if (!IsCell(cell)) return;
    const int order = g_table[cell].useOrder;
    for (Entry& entry : g_table) {
        if (entry.useOrder < order) ++entry.useOrder;
    }
    g_table[cell].useOrder = 1;
}

int UseOther(const QColor& color) {
    int cell = FindColor(color);
    if (cell < 0) {
        for (int i = 0; i < kCellCount; ++i) {
            if (g_table[i].useOrder == kCellCount) cell = i;
        }
        if (cell < 0) cell = 0;
        g_table[cell].rgb = color.rgb() & 0xFFFFFF;
    }
    Use(cell);
    return cell;
}

void Reset() { g_table = kStart; }

}  // namespace ColorTable
