/*
 * Shows the items whose offer begins or has ended, depending on pTipoOferta, and switches their
 * prices as soon as the window is shown. FormShow runs the sequence: build the grid, fill it from
 * the pending items, then read the rows back and pass them to ofertas::aplica. The grid is
 * therefore the working data of the switch and not just a display, and m_ofertaDoItem adds the
 * offer number that has no column. pTipoOferta has to be set before the window is shown, since
 * both the listing and the switch read it.
 */
#include "pricing/ofertas/frm_Ofertas.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/Precos.h"
#include "pricing/ofertas/dados/TrocaOfertas.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTime>
#include <QVBoxLayout>

namespace
{
// Column positions shared by lista and alteraPrecos. ColItem is the column titled "Id Tabela" and
// holds id_itensoferta; prices and store are read by their plain numbers 3, 4 and 6.
enum Coluna
{
    ColProduto = 0,
    ColItem = 5
};

// Exactly "S" selects the end of offers; any other text, an empty one included, selects the
// beginning.
ofertas::Troca troca(const QString &tipo)
{
    return tipo == u"S" ? ofertas::Troca::Saida : ofertas::Troca::Entrada;
}
} // namespace

TfrmOfertas::TfrmOfertas(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmOfertas"));
    setWindowTitle(QStringLiteral("Relação de Itens em Oferta"));
    lblCabecalho = new QLabel(QStringLiteral("Itens em Oferta Iniciando Hoje"), this);
    lblCabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    QFont f = lblCabecalho->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblCabecalho->setFont(f);
    lblCodOferta = new QLabel(QStringLiteral(" "), this);
    lblCodOferta->setObjectName(QStringLiteral("lblCodOferta"));
    lblCodOferta->setFont(f);
    // The member has the same name as its class and hides it here, so the type needs the leading
    // ::.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    h->addWidget(lblCabecalho);
    h->addSpacing(20);
    h->addWidget(lblCodOferta);
    h->addStretch(1);
    v->addLayout(h);
    v->addWidget(StringGrid, 1);
    resize(900, 420);
    // Called last, when the labels and the grid already exist.
    FormCreate();
}

void TfrmOfertas::montaGrade()
{
    StringGrid->setColCount(7);
    // One title row and twelve item rows to start with; lista adds more when needed.
    StringGrid->setRowCount(13);
    janelas::montaTitulos(StringGrid, {{"Id Prod.", 70}, {"EAN", 120}, {"Descrição", 320}, {"Promoção", 80},
                                       {"Retorno", 80}, {"Id Tabela", 80}, {"Id Loja", 80}});
    TFuncGerais::DesenhaGrid(*StringGrid);
}

// The grid must have its columns and titles before lista writes to it, and alteraPrecos must come
// last because it takes its items from the filled rows.
void TfrmOfertas::FormShow()
{
    montaGrade();
    lista();
    if (alteraPrecos() < 0)
    {
        Mensagem(QStringLiteral("Problemas ao Atualizar os Preços de Prmoção"));
        Mensagem(QStringLiteral("Feche o Programa e Tente Novamente, por gentileza"));
    }
}

// Called at the start of both database steps, so a lost connection is announced to the user before
// any statement is tried.
bool TfrmOfertas::conecta()
{
    if (janelas::conecta(this))
        return true;
    janelas::avisaSemConexao(this);
    return false;
}

int TfrmOfertas::lista()
{
    if (!conecta())
        return -1;
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    QList<ofertas::ItemPendente> itens;
    const bool ok =
        janelas::passoBanco(this,
                            {.local = QStringLiteral("Erro Promoção Conta"),
                             .texto = QStringLiteral("Erro de Leitura 2 Conta Cheque a Internet/Firewall, por Favor"),
                             .titulo = QStringLiteral("Erro Lendo Tabela")},
                            [&] { itens = ofertas::pendentes(meios().banco.conexao(), troca(pTipoOferta), hoje); });
    if (!ok)
        return -1;
    // The heading shows the offer of the first item, although the list may mix several offers; the
    // number for each row comes from the map below.
    if (!itens.isEmpty())
        lblCodOferta->setText(QString::number(itens.first().oferta));
    m_ofertaDoItem.clear();
    for (int i = 0; i < itens.size(); ++i)
    {
        // Item i goes into row i + 1, below the titles, and so needs i + 2 rows. The initial 13
        // rows hold items 0 to 11; item 12 finds 13 >= 13 and raises the count to 14.
        if (i + 1 >= StringGrid->RowCount())
            StringGrid->setRowCount(i + 2);
        const auto &it = itens[i];
        m_ofertaDoItem.insert(it.item, it.oferta);
        // The cell order must match the columns read in alteraPrecos. Prices are stored as the
        // text made by precos::venda and turned back into numbers by precos::numero, so what is
        // written to the database has passed through this format.
        StringGrid->setRows(i + 1, {it.produto, it.ean, it.descricao, precos::venda(it.promocao),
                                    precos::venda(it.retorno), QString::number(it.item), it.loja});
    }
    return 0;
}

int TfrmOfertas::alteraPrecos()
{
    if (!conecta())
        return -1;
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    // The switch works from the listed rows, so what the user sees is what was switched.
    QList<ofertas::ItemPendente> itens;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        // Skips unused rows at the bottom of the grid as well as items whose product has no
        // Produtos row, which are listed with this cell empty.
        if (StringGrid->Cells(ColProduto, r).isEmpty())
            continue;
        ofertas::ItemPendente i;
        i.produto = StringGrid->Cells(ColProduto, r);
        i.promocao = precos::numero(StringGrid->Cells(3, r));
        i.retorno = precos::numero(StringGrid->Cells(4, r));
        i.item = StringGrid->Cells(ColItem, r).toInt();
        i.loja = StringGrid->Cells(6, r);
        // each item's own offer names the change's author
        i.oferta = m_ofertaDoItem.value(i.item);
        itens << i;
    }
    // No pending items is a normal outcome, not an error, so the answer is 0 and no transaction is
    // started.
    if (itens.isEmpty())
        return 0;
    // the log takes the database's text in its place, with no text of its own; only a failed price write asks to
    // close the program
    QString passo;
    // passo is captured by reference because aplica fills it in later: the handler must see the
    // step at the time of the error, giving for example "Erro Promoção AltPreco" followed by the
    // database's text.
    const auto falha = [&passo](const db::DbError &e) -> janelas::Falha
    {
        return {.local = QStringLiteral("Erro Promoção ") + passo + u' ' + janelas::textoErro(e),
                .texto = QStringLiteral("%1 Cheque Internet/Firewall"),
                .titulo = {},
                .desconecta = false,
                .textoRegistro = QString()};
    };
    // After a failure the step decides the answer: "AltPreco" returns -1, which makes FormShow
    // show its two messages, while a failure in stamping or commit ("AtuPromo") returns 0 and
    // leaves it at the message already shown.
    if (!janelas::passoBancoPorErro(this, falha,
                                    [&]
                                    {
                                        ofertas::aplica(meios().banco.conexao(), troca(pTipoOferta), itens, hoje,
                                                        relogio::hora().toString(QStringLiteral("HH:mm:ss")),
                                                        &passo);
                                    }))
        return passo == QLatin1String("AltPreco") ? -1 : 0;
    return 0;
}
