#pragma once

#include "sped/txt/DOVaSped.h"

// A block between 0 and 9 of either SPED text file, as its file component drives it: an opening register X001 that
// says whether the block has data ("0") or none ("1"), the registers below it, and a closing X990 with the block's
// line count.
class TDOVaSPEDBloco : public TDOVaSPED
{
public:
    virtual QString Letra() const = 0;
    // IND_MOV of X001 as written; -1 while the registers do not exist.
    virtual int IndMov() const = 0;
    virtual int *QtdLin() const = 0;

    // X001 and, when it carries data, every register below it; then X001 counts in QTD_LIN_X.
    virtual void WriteAbertura();
    // X990 with the block's line count, itself included.
    virtual void WriteFechamento();
    // Lines of a register type written since the registers were created, for the block 9 summary.
    virtual int Contador(const QString &reg) const;

protected:
    // The registers under X001, in the layout's order; only called when X001 carries data.
    virtual void WriteFilhos() {}
};
