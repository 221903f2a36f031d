#pragma once
// The 20 colours that every colour button of the process offers, with the order in which they
// were last used (1 = most recently, 20 = least recently). It lives in memory only and starts
// from the same table at every start.

#include <QColor>

namespace ColorTable {

constexpr int kCellCount = 20;

QColor Color(int cell);  // cell 0..19
int UseOrder(int cell);  // 1..20
// The cell holding exactly this colour, or -1.
int FindColor(const QColor& color);
// A choice of cell: the entries used more recently than it move one place later, it becomes 1.
void Use(int cell);
// A colour from the standard colour dialog: its cell when the table has it; otherwise the least
// recently used cell takes it. Then marks the cell used and returns it.
int UseOther(const QColor& color);
// Back to the starting table (tests).
void Reset();

}  // namespace ColorTable
