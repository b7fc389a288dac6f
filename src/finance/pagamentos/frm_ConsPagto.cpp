#include "finance/pagamentos/frm_ConsPagto.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QLineEdit>

TfrmConsPagto::TfrmConsPagto(QWidget *parent, const janelas::MeiosJanela &m)
    : finance::pagamentos::TfrmSelecaoTitulos(
          parent, m,
          Modelo{QStringLiteral("frmConsPagto"), QStringLiteral("Consulta Pagamentos por Loja ou Todas"),
                 finance::pagamentos::colunasTitulo({{QStringLiteral(" Autorizado"), 85},
                                                     {QStringLiteral(" id Pc"), 50},
                                                     {QStringLiteral(" Despesa"), 70}}),
                 8, QString(), false, false})
{
    mostraSoNaPrimeira();
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

TfrmConsPagto::~TfrmConsPagto() = default;

QString TfrmConsPagto::cnpjFiltro() const
{
    const QString c = m_cnpj.trimmed();
    return c == u"00000000000000" || c.size() <= 8 ? QString() : c;
}

std::optional<TituloConsultado> TfrmConsPagto::escolhida() const
{
    if (!PublicAutorizado)
        return std::nullopt;
    return TituloConsultado{pCnpj, pFornecedor, pNota, pSerie, pParcela, pVencimento, pValor, pDespesa, pLojaCelula};
}

void TfrmConsPagto::FormShow()
{
    finance::pagamentos::TfrmSelecaoTitulos::FormShow();
    if (cnpjFiltro().isEmpty())
    {
        edtDataIni->setFocus();
        return;
    }
    const QDate hoje = agora().date();
    edtDataIni->setText(br::formatDate(hoje.addDays(-31)));
    edtDataFim->setText(br::formatDate(hoje.addDays(63)));
    if (sessao().qtLojas == 1)
        Btc1Click();
}

finance::pagamentos::Selecao TfrmConsPagto::selecao() const
{
    return {.lista = finance::pagamentos::Lista::APagar, .cnpj = cnpjFiltro()};
}

QStringList TfrmConsPagto::celulas(const finance::pagamentos::TituloLido &t) const
{
    return finance::pagamentos::celulasTitulo(t, {t.doc.startsWith(u"AU") ? QStringLiteral("OK") : QStringLiteral(" "),
                                                  QString::number(t.idParc), t.despRec});
}

void TfrmConsPagto::StringGridDblClick(int row)
{
    if (row < 1 || row >= StringGrid->RowCount() || StringGrid->Cells(1, row).trimmed().isEmpty())
        return;
    const auto c = [this, row](int col) { return StringGrid->Cells(col, row).trimmed(); };
    pLojaCelula = c(0);
    pCnpj = c(1);
    pFornecedor = c(2);
    pNota = c(3);
    pSerie = c(4);
    pParcela = c(5);
    pVencimento = c(6);
    pValor = c(7);
    pDespesa = c(10);
    PublicAutorizado = true;
    if (sessao().autorizaPagto == u"N" || c(8) == u"OK")
    {
        close();
        return;
    }
    PublicAutorizado = false;
    Mensagem(QStringLiteral("Pagamento ainda Não foi Autorizado"), QStringLiteral("Seleção de Títulos"));
}
