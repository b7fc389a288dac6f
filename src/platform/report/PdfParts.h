#pragma once

#include <QList>

class QIODevice;

namespace report
{
// PDFs written by QPdfWriter (a classic cross-reference table, one page tree) put one after the other as one
// document: their objects renumbered after those of the parts before, every page under the first part's page tree,
// one table and trailer (the first part's catalogue and information). A long report's pages are painted in parts
// on as many threads, each by a writer of its own: the writer compresses every page on the thread that paints it.
// The first `skipped` pages of every part after the first are left out (their objects stay, unreferenced). False
// when a part is not such a PDF or the device refuses a write.
bool joinPdfParts(const QList<QIODevice *> &parts, QIODevice &out, int skipped = 0);
} // namespace report
