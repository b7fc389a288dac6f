#include "platform/fiscal/CheckDigits.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/notas/ItensDevolucao.h"
#include "receipt/notas/frm_ConsNFeFornec.h"
#include "receipt/notas/frm_ConsNFeFornec2.h"
#include "receipt/notas/frm_ConsNFeItens.h"
#include "support/Cadastros.h"
#include "support/Grade.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QDate>
#include <QLineEdit>
#include <QTest>

using namespace receipt::notas;

namespace
{
const QString Fornecedor = QStringLiteral("12345678000195");

// One item of a stored note.
struct Item
{
    QString seq, prod = QStringLiteral("2001"), cfop = QStringLiteral("5102"), cst = QStringLiteral("00");
    QString qtd = QStringLiteral("1"), qcom = QStringLiteral("1"), vprod = QStringLiteral("10"); // units, packages
    QString vicmsst = QStringLiteral("0"), fecpst = QStringLiteral("0"), modbc = QStringLiteral("0");
};

class NotasRecebidas : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'LOJA 02', 'LOJA 02');"
             "INSERT INTO produtos (id_produto, descricao) VALUES (2001, 'ARROZ'), (2002, 'FEIJAO');"
             "INSERT INTO ibs_cbs (cst_ibs_cbs, class_ibs_cbs, pcbs, pis) VALUES ('000', '000001', 0.9, 0.1)");
    }

    // A note of the supplier; its key is the supplier, the 9-digit number and the 3-digit series.
    QString nota(const QString &numero, const QString &loja = QStringLiteral("01"), const QString &dtdg = "260310",
                 const QString &tpnf = QStringLiteral("0"))
    {
        const QString n = numero.rightJustified(9, u'0');
        const QString id = Fornecedor + n + QStringLiteral("001");
        exec(QStringLiteral("INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, emissao, recebimento, dtdg, "
                            "vltotal, chave_nfe) VALUES ('%1', '%2', '%3', '%4', '%5', '001', '260305', '260309', "
                            "'%6', 150.5, '%7')")
                 .arg(id, tpnf, loja, Fornecedor, n, dtdg, chave(n)));
        return id;
    }
    static QString chave(const QString &numero9)
    {
        const QString corpo = QStringLiteral("3526031234567800019555001") + numero9 + QStringLiteral("142540505");
        return corpo + QString::number(fiscal::digitoModulo11(corpo));
    }

    void item(const QString &idNf, const Item &i)
    {
        exec(QStringLiteral("INSERT INTO nota_items (id_nfi, id_prod, cfop, cst, qtd_entrada, qcom, vprod, vicmsst, "
                            "fecpst, modbc, origem, ncm, cest, vbc, picms, custunit, ucom, utrib, cst_ibs, class_ibs) "
                            "VALUES ('%1', %2, '%3', '%4', %5, %6, %7, %8, %9, '%10', '0', '10063021', '1234567', "
                            "10, 18, 12.5, 'UN', 'CX', '000', '000001')")
                 .arg(idNf + i.seq, i.prod, i.cfop, i.cst, i.qtd, i.qcom, i.vprod, i.vicmsst, i.fecpst)
                 .arg(i.modbc));
    }

    std::unique_ptr<TfrmConsNFeItens> itens(const QString &idNf)
    {
        auto w = std::make_unique<TfrmConsNFeItens>(raiz(), meios());
        w->Public_IdNF = idNf;
        testsupport::mostra(*w);
        return w;
    }

    template <class W> std::unique_ptr<W> notas(const QString &loja = QStringLiteral("01"))
    {
        auto w = std::make_unique<W>(raiz(), this->meios());
        w->pedeNotas(Fornecedor, QStringLiteral("DISTRIBUIDORA EXEMPLO"), loja);
        testsupport::mostra(*w);
        return w;
    }

    QStringList mensagens() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message || s.what == ui::ScriptedDialogs::Shown::Question)
                out << s.text + QStringLiteral(" | ") + s.title;
        return out;
    }
};

TEST(ItensDevolucao, ReturnCfopQuantityAndValue)
{
    const struct
    {
        const char *cfop, *cst, *devolucao;
    } cfops[] = {{"5405", "00", "5411"}, {"6102", "10", "6411"}, {"5102", "00", "5202"},
                 {"6403", "60", "6411"}, {"5102", "60", "5202"}};
    for (const auto &c : cfops)
        EXPECT_EQ(cfopDevolucao(QLatin1String(c.cfop), QLatin1String(c.cst)), QLatin1String(c.devolucao)) << c.cfop;
    EXPECT_EQ(qtdTributavel(Money(2), Money(3)), Money::fromRaw(6600));  // 0,6667 cut, not rounded
    EXPECT_EQ(qtdTributavel(Money(2), Money()), Money());
    EXPECT_EQ(valorUnitario(Money(100), Money(10), Money(2), Money(3)), Money::fromRaw(293333));
    EXPECT_EQ(valorUnitario(Money(100), Money(10), Money(2), Money()), Money());
}

TEST_F(NotasRecebidas, ItemsPickerLaysOutTheReturnLines)
{
    const QString id = nota(QStringLiteral("123"));
    // 2 units in 3 packages: 0,6667 a package, and 2 over that is 2,9999, cut to 2,99
    Item a{.seq = "001", .cfop = "5405", .qtd = "2", .qcom = "3", .modbc = ""};
    Item b{.seq = "002", .prod = "2002", .cfop = "6102", .cst = "10", .qtd = "3", .qcom = "3", .vprod = "100",
           .vicmsst = "10", .fecpst = "2", .modbc = " "};
    Item zero{.seq = "003", .qtd = "0", .qcom = "0"};
    Item depois{.seq = "004", .prod = "2002", .cfop = "6403", .cst = "60"};
    for (const Item &i : {a, b, zero, depois})
        item(id, i);
    item(nota(QStringLiteral("124")), Item{.seq = "001"});  // another note's item

    auto w = itens(id);
    const ::StringGrid &g = *w->Grid_Item;
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_EQ(g.ColCount(), 83);
    EXPECT_EQ(g.RowCount(), 12);
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral(" Seleção"));
    EXPECT_EQ(g.Cells(82, 0), QStringLiteral("pis"));
    // mark, product, description, packages, units a package, entered qty, value, origin, CST, CFOP
    const auto parte = [&](int r) { return g.Rows(r).mid(0, 10); };
    EXPECT_EQ(parte(1), (QStringList{"", "2001", "ARROZ", "2,99", "0,6667", "2", "10", "0", "00", "5411"}));
    EXPECT_EQ(parte(2), (QStringList{"", "2002", "FEIJAO", "3", "1", "3", "87,9999", "0", "10", "6411"}));
    EXPECT_EQ(parte(3), (QStringList{"", "2001", "ARROZ", "0", "0", "0", "0", "0", "00", "5202"}));
    EXPECT_EQ(parte(4), (QStringList{"", "2002", "FEIJAO", "1", "1", "1", "10", "0", "60", "6411"}));
    EXPECT_TRUE(g.Cells(1, 5).isEmpty());
    // unit value, quantity, ICMS base; fixed zeros; the CFOP again; modBC; the IBS/CBS profile
    const struct
    {
        int col;
        const char *esperado;
    } celulas[] = {{64, "29,3333"}, {65, "3"},  {66, "10"},    {10, "0"},  {13, "0"},  {32, "6411"},
                   {60, "3"},       {29, "10063021"}, {34, "1234567"}, {50, "12,5"}, {73, "0,9"}, {82, "0,1"},
                   {71, "000"},     {38, ""}};
    for (const auto &c : celulas)
        EXPECT_EQ(g.Cells(c.col, 2), QString::fromUtf8(c.esperado)) << c.col;
    EXPECT_EQ(g.Cells(60, 1), QStringLiteral("3"));
    EXPECT_EQ(g.Cells(60, 4), QStringLiteral("0"));
}

TEST_F(NotasRecebidas, ItemsPickerGrowsAndListsNothingWithoutAKey)
{
    const QString id = nota(QStringLiteral("77"));
    for (int s = 1; s <= 15; ++s)
        item(id, Item{.seq = QString::number(s).rightJustified(3, u'0')});
    auto w = itens(id);
    EXPECT_EQ(w->Grid_Item->RowCount(), 16);
    EXPECT_EQ(w->Grid_Item->Cells(1, 15), QStringLiteral("2001"));

    // from the menu search: no key, nothing listed
    auto vazio = itens(QString());
    EXPECT_EQ(vazio->Grid_Item->RowCount(), 12);
    EXPECT_TRUE(vazio->Grid_Item->Cells(1, 1).isEmpty());
    // the key is taken literally: a wildcard in it matches nothing
    for (const QString &chave : {id.left(25) + u'_', id.left(20) + u'%'})
        EXPECT_TRUE(itens(chave)->Grid_Item->Cells(1, 1).isEmpty()) << qPrintable(chave);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(NotasRecebidas, ItemsAreMarkedByEnterSpaceAndClick)
{
    const QString id = nota(QStringLiteral("5"));
    item(id, Item{.seq = "001"});
    item(id, Item{.seq = "002"});
    auto w = itens(id);
    ::StringGrid &g = *w->Grid_Item;
    const auto tecla = [&](int row, int key)
    {
        g.setRow(row);
        w->Grid_ItemKeyDown(&g, key, {});
    };
    tecla(1, Qt::Key_Return);
    tecla(2, Qt::Key_Space);
    tecla(2, Qt::Key_Enter);  // twice: unmarked again
    tecla(3, Qt::Key_Return); // an empty row
    tecla(1, Qt::Key_A);
    w->Marca(0);
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral(" Seleção"));
    EXPECT_EQ(g.Cells(0, 1), QStringLiteral("OK"));
    EXPECT_TRUE(g.Cells(0, 2).isEmpty());
    EXPECT_TRUE(g.Cells(0, 3).isEmpty());

    w->resize(1000, 420);
    w->show();
    const QRect r = g.visualRect(g.model()->index(1, 3));  // row 2
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Cells(0, 2), QStringLiteral("OK"));
}

TEST_F(NotasRecebidas, SupplierListShowsTheFiftyNewestOfTheStore)
{
    for (int n = 1; n <= 60; ++n)
        nota(QString::number(n), QStringLiteral("01"), QDate(2026, 1, 1).addDays(n).toString(QStringLiteral("yyMMdd")));
    nota(QStringLiteral("900"), QStringLiteral("02"), QStringLiteral("261231"));
    nota(QStringLiteral("901"), QStringLiteral("01"), QStringLiteral("261231"), QStringLiteral("1"));
    auto w = notas<TfrmConsNFeFornec>();
    const ::StringGrid &g = *w->Grid_Item;
    EXPECT_EQ(g.RowCount(), 51);
    EXPECT_EQ(g.Rows(0), (QStringList{"Loja", " Nº NF", " Série", " Emisssão", " Chave NFe", " Digitação",
                                      " Valor Total", " Recebimento"}));
    for (int r = 1; r < 51; ++r)  // newest first: 60, 59, ..., 11
        EXPECT_EQ(g.Cells(1, r), QString::number(61 - r).rightJustified(9, u'0')) << r;
    EXPECT_EQ(g.Rows(1), (QStringList{"01 LOJA 01", "000000060", "001", "05/03/2026", chave("000000060"),
                                      "02/03/2026", "150,5", "09/03/2026"}));
}

TEST_F(NotasRecebidas, ReturnPickerBringsBackTheMarkedItemsShiftedLeft)
{
    const QString id = nota(QStringLiteral("321"));
    for (int s = 1; s <= 5; ++s)
        item(id, Item{.seq = QString::number(s).rightJustified(3, u'0'), .vprod = QString::number(s * 10)});
    auto w = notas<TfrmConsNFeFornec>();
    QStringList linha3, linha5;
    QString chavePassada;
    dialogs.answerYes();
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *p = qobject_cast<TfrmConsNFeItens *>(d);
            chavePassada = p->Public_IdNF + u'|' + p->edt_Cnpj->text() + u'|' + p->edt_Razao->text();
            testsupport::mostra(*p);
            p->Marca(3);
            p->Marca(5);
            linha3 = p->Grid_Item->Rows(3);
            linha5 = p->Grid_Item->Rows(5);
            return int(QDialog::Rejected);
        });
    w->Grid_Item->setRow(1);
    w->Grid_ItemDblClick();
    EXPECT_EQ(mensagens(), QStringList{"Deseja Selecionar Itens dessa Nota ? | Confirmação"});
    EXPECT_EQ(chavePassada, id + u'|' + Fornecedor + QStringLiteral("|DISTRIBUIDORA EXEMPLO"));
    EXPECT_EQ(w->edt_ChaveNFe->text(), chave(QStringLiteral("000000321")));
    const auto nota = w->escolhida();
    ASSERT_TRUE(nota);
    EXPECT_EQ(nota->chave, chave(QStringLiteral("000000321")));
    ASSERT_EQ(nota->linhas.size(), 2);
    EXPECT_EQ(nota->linhas[0], linha3.mid(1));
    EXPECT_EQ(nota->linhas[1], linha5.mid(1));
    EXPECT_EQ(nota->linhas[1].size(), 82);
    EXPECT_EQ(nota->linhas[1][5], QStringLiteral("50"));

    // chosen but nothing marked: the key and no item
    auto nada = notas<TfrmConsNFeFornec>();
    dialogs.answerYes();
    dialogs.answerModal([](QDialog *d) { testsupport::mostra(*d); return 0; });
    nada->Grid_Item->setRow(1);
    nada->Grid_ItemDblClick();
    EXPECT_EQ(nada->edt_ChaveNFe->text(), chave(QStringLiteral("000000321")));
    const auto semItens = nada->escolhida();
    ASSERT_TRUE(semItens);
    EXPECT_EQ(semItens->chave, chave(QStringLiteral("000000321")));
    EXPECT_TRUE(semItens->linhas.isEmpty());
}

TEST_F(NotasRecebidas, EmptyRowsAndTheMenuSearchChooseNothing)
{
    nota(QStringLiteral("1"));
    auto w = notas<TfrmConsNFeFornec>();
    w->Grid_Item->setRow(5);
    w->Grid_ItemDblClick();
    auto w2 = notas<TfrmConsNFeFornec2>();
    w2->Grid_Item->setRow(5);
    w2->Grid_ItemDblClick();
    EXPECT_EQ(mensagens(), QStringList{"Selecione uma Nota Válida | Consulta Itens NFe"});

    dialogs.clear();
    TfrmConsNFeFornec menu(raiz(), meios()); // from the menu search: no supplier, no store
    testsupport::mostra(menu);
    EXPECT_TRUE(menu.Grid_Item->Cells(0, 1).isEmpty());
    menu.Grid_ItemDblClick();
    EXPECT_EQ(mensagens(), QStringList{"Selecione uma Nota Válida | Consulta Itens NFe"});
    EXPECT_TRUE(menu.edt_ChaveNFe->text().isEmpty());
    for (const auto &nada : {w->escolhida(), menu.escolhida()})
        EXPECT_FALSE(nada);
    EXPECT_FALSE(w2->escolhida());
}

TEST_F(NotasRecebidas, ADoubleClickChoosesANoteAndEscapeKeepsThePickerOpen)
{
    nota(QStringLiteral("1"));
    auto w = notas<TfrmConsNFeFornec2>();
    w->show();
    QTest::keyClick(w->Grid_Item, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    dialogs.answerNo(); // declined: the bonus picker closes with nothing chosen
    testsupport::duploClique(*w->Grid_Item, 1, 1); // the first note
    EXPECT_EQ(mensagens(), QStringList{"Deseja Selecionar Itens dessa Nota ? | Confirmação"});
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->escolhida());
}

TEST_F(NotasRecebidas, BonusPickerBringsBackTheEarlierNoteItems)
{
    const QString id = nota(QStringLiteral("42"));
    exec(testsupport::produtos({2003, 2004}));
    for (int s = 1; s <= 4; ++s)
        item(id, Item{.seq = QString::number(s).rightJustified(3, u'0'), .prod = QString::number(2000 + s),
                      .qtd = s == 1 ? QStringLiteral("12.5") : QStringLiteral("3")});
    auto w = notas<TfrmConsNFeFornec2>();
    dialogs.answerYes();
    w->Grid_Item->setRow(1);
    w->Grid_ItemDblClick();
    EXPECT_EQ(w->edt_ChaveNFe->text(), chave(QStringLiteral("000000042")));
    const auto origem = w->escolhida();
    ASSERT_TRUE(origem);
    EXPECT_EQ(origem->chave, chave(QStringLiteral("000000042")));
    // product, quantity entered, unit cost as stored
    const auto item = [](const ItemDeOrigem &i) { return QStringList{i.idProd, i.qtd.toString(), i.custo.toString()}; };
    ASSERT_EQ(origem->itens.size(), 4);
    EXPECT_EQ(item(origem->itens[0]), (QStringList{"2001", "12.5000", "12.5000"}));
    EXPECT_EQ(item(origem->itens[3]), (QStringList{"2004", "3.0000", "12.5000"}));

    auto nao = notas<TfrmConsNFeFornec2>();
    dialogs.answerNo();
    nao->Grid_Item->setRow(1);
    nao->Grid_ItemDblClick();
    EXPECT_TRUE(nao->edt_ChaveNFe->text().isEmpty());
    EXPECT_FALSE(nao->escolhida());
}

// A producer registered by CPF: the return NF-e hands over its registry key, the XML bonus its number zero-padded
// to 14; either way the pickers list its notes (kept under the registry's key) and open their items under the
// note's 26-character key.
TEST_F(NotasRecebidas, AProducerRegisteredByCpfFindsItsNotesEitherWay)
{
    const QString id = QStringLiteral("00052998224725000000777001");
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('52998224725', 'PRODUTOR RURAL');"
         "INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, emissao, recebimento, dtdg, vltotal, chave_nfe) "
         "VALUES ('" + id + "', '0', '01', '52998224725', '000000777', '001', '260305', '260309', '260310', 80, ' ')");
    item(id, Item{.seq = QStringLiteral("001")});
    for (const QString &numero : {QStringLiteral("52998224725"), QStringLiteral("00052998224725")})
    {
        SCOPED_TRACE(numero.toStdString());
        auto w = std::make_unique<TfrmConsNFeFornec>(raiz(), meios());
        w->Public_Cnpj = numero;
        w->Public_Loja = QStringLiteral("01");
        w->edt_Cnpj->setText(numero);
        testsupport::mostra(*w);
        EXPECT_EQ(w->Grid_Item->Cells(1, 1), QStringLiteral("000000777"));
        QString chavePassada;
        dialogs.answerYes();
        dialogs.answerModal(
            [&](QDialog *d)
            {
                chavePassada = qobject_cast<TfrmConsNFeItens *>(d)->Public_IdNF;
                return int(QDialog::Rejected);
            });
        w->Grid_Item->setRow(1);
        w->Grid_ItemDblClick();
        EXPECT_EQ(chavePassada, id);
    }
}
} // namespace
