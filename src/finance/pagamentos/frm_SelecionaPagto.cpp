#include "finance/pagamentos/frm_SelecionaPagto.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QHBoxLayout>
#include <QToolButton>

TfrmSelecionaPagto::TfrmSelecionaPagto(QWidget *parent, const janelas::MeiosJanela &m)
    : finance::pagamentos::TfrmSelecaoTitulos(
          parent, m,
          Modelo{QStringLiteral("frmSelecionaPagto"), QStringLiteral("Seleciona Títulos para Pagamento"),
                 finance::pagamentos::colunasTitulo({{QStringLiteral(" Seleciona"), 80},
                                                     {QStringLiteral(" id Pc"), 50},
                                                     {QStringLiteral(" Despesa"), 70}}),
                 8,
                 QStringLiteral("Pressione ESPAÇO ou ENTER para Selecionar ou Desmarcar, somente títulos "
                                "com pagamento Autorizado serão Exibidos"),
                 true})
{
    btcSeleciona = janelas::botao(QStringLiteral("btcSeleciona"), QStringLiteral("Seleciona Títulos Marcados"), {},
                                  this);
    btcMarca = janelas::botao(QStringLiteral("btcMarca"), QStringLiteral("Marca Todos"), {}, this);
    btcDesmarca = janelas::botao(QStringLiteral("btcDesmarca"), QStringLiteral("Desmarca Todos"), {}, this);
    m_botoes->addWidget(btcMarca);
    m_botoes->addWidget(btcDesmarca);
    m_botoes->addWidget(btcSeleciona);
    connect(btcMarca, &QToolButton::clicked, this, [this] { marcaTodos(true); });
    connect(btcDesmarca, &QToolButton::clicked, this, [this] { marcaTodos(false); });
    connect(btcSeleciona, &QToolButton::clicked, this, &TfrmSelecionaPagto::btcSelecionaClick);
}

TfrmSelecionaPagto::~TfrmSelecionaPagto() = default;

finance::pagamentos::Selecao TfrmSelecionaPagto::selecao() const
{
    return {.lista = sessao().autorizaPagto == u"N" ? finance::pagamentos::Lista::ParaPagamento
                                                    : finance::pagamentos::Lista::AutorizadosParaPagamento};
}

QStringList TfrmSelecionaPagto::celulas(const finance::pagamentos::TituloLido &t) const
{
    return finance::pagamentos::celulasTitulo(
        t, {QString(), QString::number(t.idParc), finance::pagamentos::despesaFormatada(t.despRec)});
}

bool TfrmSelecionaPagto::podeMarcar(int row)
{
    if (!StringGrid->Cells(2, row).trimmed().isEmpty())
        return true;
    Mensagem(QStringLiteral("Cliente/Fornecedor foi Excluído, Recadastre p/Favor"));
    return false;
}

void TfrmSelecionaPagto::btcSelecionaClick()
{
    if (Confirma(QStringLiteral("Confirma Seleção dos Títulos ?")))
        close();
}
