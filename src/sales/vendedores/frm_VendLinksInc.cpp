/*
 * Builds and runs the window that links routes or helpers to one salesman; one class serves both,
 * and Tipo picks the texts, the grid columns and the database calls. The caller fills the choices,
 * the salesman's key and the rows already linked, runs the window, then takes the result back with
 * linhas(). In the Altera state an added or removed link goes to the database before the grid
 * changes; in other states the grid rows are the only record, and adding just asks whether another
 * salesman has the link.
 */
#include "sales/vendedores/frm_VendLinksInc.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "sales/comum/JanelasVendas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace janelas;

namespace
{

// The texts that differ between the route and the helper dialog.
struct Textos
{
    // textos() fills these by position, so the order of the fields must match both of its lists.
    // All are QString: a swap compiles and shows the wrong text.
    QString titulo, escolha, botao, dica, semEscolha, naGrade, cadastrado, pergunta;
};

Textos textos(TfrmVendLinksInc::Tipo tipo)
{
    if (tipo == TfrmVendLinksInc::Tipo::Rotas)
        return {QStringLiteral("Inclusão de Rotas Cadastramento de Vendedores"), QStringLiteral("Escolha a Rota"),
                QStringLiteral("Inclui Rota"),
                QStringLiteral("Para Excluir uma Rota, Dê um Duplo Click sobre a Linha da Rota Desejada"),
                QStringLiteral("Selecione uma Rota"), QStringLiteral("Rota já Existente na Grade"),
                QStringLiteral("Rota Cadastrada em "), QStringLiteral("Deseja Excluir Essa Rota ?")};
    return {QStringLiteral("Inclusão de Ajudantes Cadastramento de Vendedores"), QStringLiteral("Escolha Ajudante"),
            QStringLiteral("Inclui Ajudante"),
            QStringLiteral("Para Excluir um Ajudante, Dê um Duplo Click sobre a Linha do Ajudante desejado"),
            QStringLiteral("Selecione um Ajudante"), QStringLiteral("Ajudante já Existente na Grade"),
            QStringLiteral("Ajudante Cadastrado em "), QStringLiteral("Deseja Excluir Esse Ajudante ?")};
}
} // namespace

TfrmVendLinksInc::TfrmVendLinksInc(Tipo tipo, vendedores::VendedoresSql &dados, janelas::Estado operacao,
                                   QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m), pOperacao(operacao), m_tipo(tipo), m_dados(dados)
{
    const Textos t = textos(tipo);
    setObjectName(tipo == Tipo::Rotas ? QStringLiteral("frmVendRotasInc") : QStringLiteral("frmVendAjudInc"));
    setWindowTitle(t.titulo);
    resize(680, 420);
    edtCpfCnpj = new QLineEdit(this);
    edtCpfCnpj->setReadOnly(true);
    edtRazaoSocial = new QLineEdit(this);
    edtRazaoSocial->setReadOnly(true);
    CbRotas = new QComboBox(this);
    btnMunicipios = botao(QStringLiteral("btnMunicipios"), t.botao, {}, this);
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    if (tipo == Tipo::Rotas)
    {
        StringGrid->setColCount(3);
        TFuncGerais::LimpaGrid(*StringGrid, 9);
        // The zero-width third column carries the link number through linhas() back to the caller.
        // The helper grid below has no such column.
        montaTitulos(StringGrid, {{" ID", 70}, {" Descrição", 540}, {"", 0}});
    }
    else
    {
        StringGrid->setColCount(2);
        TFuncGerais::LimpaGrid(*StringGrid, 9);
        montaTitulos(StringGrid, {{" Cnpj", 100}, {" Nome_Razão Soc", 512}});
    }
    TFuncGerais::DesenhaGrid(*StringGrid);

    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Cpf / Cnpj"), this), 0, 0);
    g->addWidget(edtCpfCnpj, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Nome/Razão"), this), 0, 2);
    g->addWidget(edtRazaoSocial, 0, 3);
    g->addWidget(rotulo(t.escolha, this), 1, 0);
    g->addWidget(CbRotas, 1, 1, 1, 3);
    g->addWidget(btnMunicipios, 1, 4);
    g->setColumnStretch(3, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(StringGrid, 1);
    v->addWidget(new QLabel(t.dica, this));

    connect(btnMunicipios, &QToolButton::clicked, this, [this] { btnMunicipiosClick(); });
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, [this] { StringGridDblClick(); });
    FormCreate();
}

QString TfrmVendLinksInc::vendedor() const
{
    // Read at each call, since the caller sets the key only after construction.
    return TFuncGerais::LimpaCnpjCpf(edtCpfCnpj->text());
}

void TfrmVendLinksInc::poeEscolhas(const QStringList &escolhas)
{
    CbRotas->clear();
    CbRotas->addItems(escolhas);
    // Qt selects the first item when an empty box is filled; -1 undoes that, so the add button can
    // tell that nothing was chosen.
    CbRotas->setCurrentIndex(-1);
}

bool TfrmVendLinksInc::BuscaGrade(const QString &id) const
{
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (StringGrid->Cells(0, r) == id)
            return false;
    return true;
}

int TfrmVendLinksInc::BuscaIndice()
{
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (StringGrid->Cells(0, r).trimmed().isEmpty())
            return r;
    // No blank row left: the grid grows by one and the last row is the answer.
    StringGrid->setRowCount(StringGrid->RowCount() + 1);
    return StringGrid->RowCount() - 1;
}

QList<QStringList> TfrmVendLinksInc::linhas() const
{
    QList<QStringList> r;
    // A blank row is skipped and does not end the search, so rows after a gap are still returned.
    for (int row = 1; row < StringGrid->RowCount(); ++row)
        if (!StringGrid->Cells(0, row).trimmed().isEmpty())
            r << StringGrid->Rows(row);
    return r;
}

void TfrmVendLinksInc::poeLinhas(const QList<QStringList> &linhas)
{
    // Entries start at row 1, under the titles, hence the size plus one: 12 entries ask for 13
    // rows, 3 entries for the minimum of 9.
    TFuncGerais::LimpaGrid(*StringGrid, qMax(9, int(linhas.size()) + 1));
    for (int i = 0; i < linhas.size(); ++i)
        StringGrid->setRows(i + 1, linhas[i]);
}

void TfrmVendLinksInc::btnMunicipiosClick()
{
    const Textos t = textos(m_tipo);
    if (CbRotas->currentIndex() < 0)
    {
        Mensagem(t.semEscolha);
        return;
    }
    const QString escolha = CbRotas->currentText();
    // With the choice "12; Centro" the cut is 2, the id "12" and the description starts at 4,
    // "Centro". Without a separator the cut is -1, left(-1) gives the whole text as the id and the
    // description stays empty.
    const int corte = escolha.indexOf(vendedores::SeparadorEscolha);
    publicIdRota = escolha.left(corte).trimmed();
    const QString descricao = corte < 0 ? QString() : escolha.mid(corte + vendedores::SeparadorEscolha.size());
    if (!BuscaGrade(publicIdRota))
    {
        Mensagem(t.naGrade);
        return;
    }
    const bool rotas = m_tipo == Tipo::Rotas;
    const QString chave = rotas ? publicIdRota : TFuncGerais::LimpaCnpjCpf(publicIdRota);
    std::optional<QString> dono;
    // The insertion sets this through the pointer and falha reads it by reference, so the message
    // fits the moment of the failure.
    bool naGravacao = false;
    // an unreadable check is no permission to link; a refused insertion says the writes' text and that it failed
    const auto falha = [this, &naGravacao](const db::DbError &)
    {
        if (!naGravacao)
            return janelas::semLeitura();
        janelas::Falha f = vendas::semConexao();
        f.depois = [this] { Mensagem(QStringLiteral("Não foi possível Gravar no Banco de Dados")); };
        return f;
    };
    const bool leu = janelas::passoBancoPorErro(
        this, falha,
        [&]
        {
            // An existing salesman's link is written here, and an owner in the answer means it was
            // not. For a new one this only asks; inclui checks again when he is saved, as the link
            // may be taken in between.
            if (pOperacao == janelas::Estado::Altera)
                dono = rotas ? m_dados.insereRota(vendedor(), chave.toInt(), &naGravacao)
                             : m_dados.insereAjudante(vendedor(), chave, &naGravacao);
            else
                dono = rotas ? m_dados.donoDaRota(chave.toInt()) : m_dados.donoDoAjudante(chave);
        });
    if (!leu)
        return;
    if (dono)
    {
        Mensagem(t.cadastrado + *dono);
        return;
    }
    const int row = BuscaIndice();
    StringGrid->setCells(0, row, publicIdRota);
    StringGrid->setCells(1, row, descricao);
    if (rotas)
        StringGrid->setCells(2, row, QString());
    CbRotas->setCurrentIndex(-1);
    CbRotas->setFocus();
}

void TfrmVendLinksInc::StringGridDblClick()
{
    const int row = StringGrid->Row();
    if (row < 1 || StringGrid->Cells(0, row).trimmed().isEmpty())
        return;
    if (!Confirma(textos(m_tipo).pergunta))
        return;
    // Here only an existing salesman has links in the database. The deletion comes first and a
    // failure leaves the row, so the grid keeps showing what is stored.
    if (pOperacao == janelas::Estado::Altera)
    {
        publicIdRota = StringGrid->Cells(0, row);
        const bool excluiu =
            janelas::passoBanco(this, vendas::semConexao(),
                                [&]
                                {
                                    if (m_tipo == Tipo::Rotas)
                                        m_dados.excluiRota(vendedor(), publicIdRota.toInt());
                                    else
                                        m_dados.excluiAjudante(vendedor(), TFuncGerais::LimpaCnpjCpf(publicIdRota));
                                });
        if (!excluiu)
            return;
    }
    TFuncGerais::GridDeleteLinha(row, *StringGrid);
}
