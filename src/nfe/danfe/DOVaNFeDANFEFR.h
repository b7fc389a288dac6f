#pragma once

#include "nfe/DOVaException.h"
#include "nfe/DOVaNFeDANFEClass.h"
#include "nfe/danfe/DOVaNFeFRClass.h"

#include <memory>

// Template missing or invalid, no linked NF-e component, no event batch.
class EDOVaNFeDANFEFR : public EDOVaNFeException
{
public:
    using EDOVaNFeException::EDOVaNFeException;
};

// The DANFE print component: the settings and rules of its bases, and the prints done by its data module.
class TDOVaNFeDANFEFR : public TDOVaNFeDANFEClass
{
public:
    TDOVaNFeDANFEFR();
    ~TDOVaNFeDANFEFR() override;

    QString ClassName() const override { return QStringLiteral("TDOVaNFeDANFEFR"); }
    TDOVaNFeFRClass &FDOVaNFeFRClass() const { return *m_modulo; }

    int EspessuraBorda = 1;
    QString MarcaDaguaMSG;

    // Held by the data module.
    QString FastFile() const { return m_modulo->FastFile; }
    void SetFastFile(const QString &v) { m_modulo->FastFile = v; }
    QString FastFileEvento() const { return m_modulo->FastFileEvento; }
    void SetFastFileEvento(const QString &v) { m_modulo->FastFileEvento = v; }
    QString FastFileInutilizacao() const { return m_modulo->FastFileInutilizacao; }
    void SetFastFileInutilizacao(const QString &v) { m_modulo->FastFileInutilizacao = v; }

    void ImprimirDANFE(TNFe *NFe = nullptr) override;
    void ImprimirDANFEPDF(TNFe *NFe = nullptr) override;
    void ImprimirDANFEPDF(QIODevice &Stream, TNFe *NFe = nullptr) override;

private:
    std::unique_ptr<TDOVaNFeFRClass> m_modulo;
};
