// The additional information.

#include "danfe/DOVaNFeFRClass.h"

#include "danfe/DOVaNFeFRClass_Comum.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/DOVaDANFEFormato.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"

#include <QRegularExpression>

void TDOVaNFeFRClass::CarregaInformacoesAdicionais()
{
    TDANFEDataset &ds = *m_informacoesAdicionais;
    ds.Recriar();
    if (!m_nfe)
        return;
    TDOVaNFeDANFEFR &o = *m_owner;
    const TNFe &n = *m_nfe;
    QString contingencia;
    if (n.Ide.tpEmis == teSVCAN || n.Ide.tpEmis == teSVCRS)
        contingencia = QStringLiteral("<b>CONTINGÊNCIA %1 Entrada em contingência em: %2 com justificativa: %3.</b>")
                           .arg(n.Ide.tpEmis == teSVCAN ? QStringLiteral("SVC-AN") : QStringLiteral("SVC-RS"),
                                danfefmt::dataHora(n.Ide.dhCont), n.Ide.xJust) +
                       danfefmt::CRLF;
    QString obs = contingencia + o.ManterDocreferenciados(n) + o.ManterPagamentos(n) + o.ManterSuframa(n) +
                  o.ManterInfAdFisco(n) + o.ManterObsFisco(n) + o.ManterProcreferenciado(n) + o.ManterInfContr(n) +
                  o.ManterInfCompl(n) + o.ManterContingencia(n);
    ds.Append();
    if (!danfefr::aparado(obs).isEmpty())
    {
        obs.replace(o.CaractereQuebraDeLinha(), danfefmt::CRLF);
        static const QRegularExpression fimDeLinha(QStringLiteral("\r\n|\r|\n"));
        QStringList linhas = obs.split(fimDeLinha);
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        QString texto;
        for (const QString &l : linhas)
            texto += l + danfefmt::CRLF;
        ds.Set("OBS", texto);
        ds.Set("LinhasOBS", 1);
    }
    else
    {
        ds.Set("OBS", QString());
        ds.Set("LinhasOBS", 0);
    }
    ds.Set("MensagemSEFAZ", n.procNFe.xMsg);
    ds.Post();
}
