#include "finance/recebimentos/frm_SelecionaReceb.h"

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmSelecionaReceb::TfrmSelecionaReceb(QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmSelecionaReceb(parent, m, QStringLiteral("frmSelecionaReceb"))
{
}

TfrmSelecionaReceb::TfrmSelecionaReceb(QWidget *parent, const janelas::MeiosJanela &m, const QString &nome)
    : finance::pagamentos::TfrmSelecaoTitulos(
          parent, m,
          Modelo{nome, QStringLiteral("Seleciona Títulos para Recebimento"),
                 finance::pagamentos::colunasTitulo({{QStringLiteral(" Seleciona"), 80},
                                                     {QStringLiteral(" id Pc"), 50},
                                                     {QStringLiteral(" Despesa"), 70},
                                                     {QStringLiteral(" Observação"), 200}}),
                 8,
                 QStringLiteral("Pressione ESPAÇO ou ENTER para Selecionar ou Desmarcar, somente títulos "
                                "Pendentes serão Exibidos"),
                 true, true})
{
    btcSeleciona =
        janelas::botao(QStringLiteral("btcSeleciona"), QStringLiteral("Seleciona Títulos Marcados"), {}, this);
    btcMarca = janelas::botao(QStringLiteral("btcMarca"), QStringLiteral("Marca Todos"), {}, this);
    btcDesmarca = janelas::botao(QStringLiteral("btcDesmarca"), QStringLiteral("Desmarca Todos"), {}, this);
    btcSeleciona->setEnabled(false);
    m_botoes->addWidget(btcMarca);
    m_botoes->addWidget(btcDesmarca);
    m_botoes->addWidget(btcSeleciona);
    connect(btcMarca, &QToolButton::clicked, this, [this] { marcaTodos(true); });
    connect(btcDesmarca, &QToolButton::clicked, this, [this] { marcaTodos(false); });
    connect(btcSeleciona, &QToolButton::clicked, this, &TfrmSelecionaReceb::btcSelecionaClick);
}

TfrmSelecionaReceb::~TfrmSelecionaReceb() = default;

finance::pagamentos::Selecao TfrmSelecionaReceb::selecao() const
{
    return {.lista = finance::pagamentos::Lista::ParaRecebimento};
}

QStringList TfrmSelecionaReceb::celulas(const finance::pagamentos::TituloLido &t) const
{
    return finance::pagamentos::celulasTitulo(
        t, {QString(), QString::number(t.idParc), finance::pagamentos::despesaFormatada(t.despRec), t.obs});
}

bool TfrmSelecionaReceb::podeMarcar(int row)
{
    if (!StringGrid->Cells(2, row).trimmed().isEmpty())
        return true;
    Mensagem(QStringLiteral("Cliente/Fornecedor foi Excluído, Recadastre p/Favor"));
    return false;
}

void TfrmSelecionaReceb::listou()
{
    btcSeleciona->setEnabled(true);
}

void TfrmSelecionaReceb::btcSelecionaClick()
{
    if (Confirma(QStringLiteral("Confirma Seleção dos Títulos ?")))
        close();
}

TfrmSelecionaRecCli::TfrmSelecionaRecCli(QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmSelecionaRecCli(parent, m, QString(), QString())
{
}

TfrmSelecionaRecCli::TfrmSelecionaRecCli(QWidget *parent, const janelas::MeiosJanela &m, const QString &cnpj,
                                         const QString &razao)
    : TfrmSelecionaReceb(parent, m, QStringLiteral("frmSelecionaRecCli"))
{
    edtCnpj = registros::campo(this, 14);
    edtCnpj->setReadOnly(true);
    edtCnpj->setFixedWidth(150);
    edtCnpj->setText(cnpj);
    edtRazao = registros::campo(this, 0);
    edtRazao->setReadOnly(true);
    edtRazao->setText(razao);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(janelas::rotulo(QStringLiteral("Cliente"), this));
    cliente->addWidget(edtCnpj);
    cliente->addWidget(edtRazao, 1);
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, cliente);
}

TfrmSelecionaRecCli::~TfrmSelecionaRecCli() = default;

finance::pagamentos::Selecao TfrmSelecionaRecCli::selecao() const
{
    finance::pagamentos::Selecao s = TfrmSelecionaReceb::selecao();
    if (!edtCnpj->text().trimmed().isEmpty())
        s.cnpj = edtCnpj->text();
    return s;
}
