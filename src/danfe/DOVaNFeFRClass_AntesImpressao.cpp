// Before each band and object is printed: the QR code, and on the simplified and consumer forms the logo,
// contingency and tax boxes shown or hidden.

#include "danfe/DOVaNFeFRClass.h"

#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "platform/report/Barcode.h"
#include "platform/report/Report.h"

void TDOVaNFeFRClass::pintaQrCode(report::ReportComponent &Sender, const QString &texto)
{
    auto *figura = dynamic_cast<report::PictureObject *>(&Sender);
    if (!figura || !figura->name().startsWith(QStringLiteral("ImgQrCode")))
        return;
    // A note without a QR code must not show the one painted for the note before it.
    figura->setImage(texto.isEmpty() ? QImage() : ImagemQrCode(texto, figura->rect.size()));
}

QImage TDOVaNFeFRClass::ImagemQrCode(const QString &texto, const QSizeF &tamanho)
{
    // Four image pixels per template pixel keep the modules sharp on paper.
    return report::barcodeImage(report::BarcodeType::QrCode, texto, (tamanho * 4).toSize());
}

void TDOVaNFeFRClass::visivel(const QString &nome, bool valor)
{
    if (report::ReportComponent *c = m_report->findComponent(nome))
        c->setVisible(valor);
}

void TDOVaNFeFRClass::frxReportBeforePrint(report::ReportComponent &Sender)
{
    if (!m_nfe)
        return;
    const TNFe &n = *m_nfe;
    const bool temImagem = !m_parametros->Get("Imagem").toString().isEmpty();
    if (n.Ide.modelo == 55 && (n.Ide.tpImp == tiRetrato || n.Ide.tpImp == tiPaisagem))
        pintaQrCode(Sender, n.infNFeSupl.qrCode.trimmed());
    else if (n.Ide.modelo == 55 && n.Ide.tpImp == tiSimplificado)
    {
        visivel(QStringLiteral("PageHeader1"), temImagem);
        visivel(QStringLiteral("ImgLogo"), temImagem);
    }
    else if ((n.Ide.modelo == 55 && n.Ide.tpImp == tiSimplificadoTipo2) || n.Ide.modelo == 65)
    {
        if (report::ReportComponent *titulo = m_report->findComponent(QStringLiteral("ReportTitle1")))
        {
            titulo->setVisible(temImagem);
            visivel(QStringLiteral("ImgLogo"), temImagem);
        }
        QString qr = n.infNFeSupl.qrCode.trimmed();
        if (qr.isEmpty() && m_owner->DOVaNFe())
            qr = m_owner->DOVaNFe()->GetURLQRCode(n);
        pintaQrCode(Sender, qr);
        visivel(QStringLiteral("Memo25"), !m_parametros->Get("Contingencia_Valor").toString().isEmpty());
        visivel(QStringLiteral("ValorTributos"), m_calculoImposto->Get("VTotTrib").toDouble() > 0);
        const bool contingencia = n.Ide.tpEmis != teNormal;
        visivel(QStringLiteral("ChildContingenciaCabecalho"), contingencia);
        visivel(QStringLiteral("ChildContingenciaIdentificacao"), contingencia);
    }
}
