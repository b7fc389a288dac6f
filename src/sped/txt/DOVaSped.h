#pragma once

#include "sped/txt/SpedFields.h"

#include <QDate>
#include <functional>

// Base of the file-specific errors of use (missing parent, file not started, invalid code text ...).
class EDOVaSPEDException : public EDOVaSpedException
{
public:
    using EDOVaSpedException::EDOVaSpedException;
};

// Write hooks of a register: may change the line (or, before and after a register, supply a line of their own).
using TWriteRegistroEvent = std::function<void(QString &ALinha)>;
// Check hook: sees the register before it is written and may ask to skip it.
using TCheckRegistroEvent = std::function<void(const void *ARegistro, bool &AAbortar)>;

// One block of a SPED file: a line writer that knows the file's period and whether the block was written.
class TDOVaSPED : public TDOVaTXTClass
{
public:
    QDate DT_INI;
    QDate DT_FIN;
    bool Gravado = false;

    virtual void CriaRegistros() {}
    virtual void LiberaRegistros() {}
    virtual void LimpaRegistros();

protected:
    // Before or after a register: a hook that leaves a text adds it as a line of its own.
    void hookLine(const TWriteRegistroEvent &hook);
    // The line built in the line buffer (sped::montaLinha), as the register's hook leaves it, then added.
    void addLinha(const TWriteRegistroEvent &hook = {});
    // One register's line from its field table.
    template <class R>
    void escreveLinha(const char *reg, const R &r, std::type_identity_t<sped::Campos<R>> campos,
                      const sped::Contexto &c = {}, const TWriteRegistroEvent &hook = {})
    {
        sped::montaLinha(*this, reg, r, campos, c);
        addLinha(hook);
    }
};
