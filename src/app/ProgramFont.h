#pragma once

#include <QFont>

// The program's Chinese text face at a pixel size. Which installed family
// serves is looked up once and shared by every window. The lookup has Qt
// read the description of every installed font (with a large collection,
// some 40 ms and 11 MiB that stay), so the first call waits until text is
// first shown: the drop window's picture needs none.
QFont programFont(int pixels);
