#pragma once

#include "nfe/DOVaException.h"
#include "nfe/DOVaNFeDANFEClass.h"
#include "danfe/DOVaNFeFRClass.h"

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

    // The reports the data module prepares (nullptr when the template is blank or nothing was prepared).
    report::Report *PreparedReport() { return m_modulo->GetPreparedReport(); }
    report::Report *PreparedReportEvento() { return m_modulo->GetPreparedReportEvento(); }
    report::Report *PreparedReportInutilizacao() { return m_modulo->GetPreparedReportInutilizacao(); }

    void ImprimirDANFE(TNFe *NFe = nullptr) override;
    void ImprimirDANFEResumido(TNFe *NFe = nullptr) override;
    void ImprimirDANFEPDF(TNFe *NFe = nullptr) override;
    void ImprimirDANFEPDF(QIODevice &Stream, TNFe *NFe = nullptr) override;
    // Without a note: every event of the linked component's batch, one after the other.
    void ImprimirEVENTO() override { ImprimirEVENTO(nullptr); }
    void ImprimirEVENTO(TNFe *NFe);
    void ImprimirEVENTOPDF() override { ImprimirEVENTOPDF(nullptr); }
    void ImprimirEVENTOPDF(TNFe *NFe);
    void ImprimirEVENTOPDF(QIODevice &Stream, TNFe *NFe = nullptr);
    void ImprimirINUTILIZACAO() override { ImprimirINUTILIZACAO(nullptr); }
    void ImprimirINUTILIZACAO(TNFe *NFe);
    void ImprimirINUTILIZACAOPDF() override { ImprimirINUTILIZACAOPDF(nullptr); }
    void ImprimirINUTILIZACAOPDF(TNFe *NFe);
    void ImprimirINUTILIZACAOPDF(QIODevice &Stream, TNFe *NFe = nullptr);

private:
    std::unique_ptr<TDOVaNFeFRClass> m_modulo;
};
