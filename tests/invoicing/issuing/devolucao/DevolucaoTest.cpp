// The return to a supplier over the SEFAZ stand-in: items of received notes handed over as the received-note
// pickers hand them, quantities typed in the grid, every chosen note referenced.

#include "VendasTeste.h"
#include "core/FuncoesGerais.h"
#include "invoicing/issuing/ValoresGrade.h"
#include "invoicing/issuing/devolucao/frm_NFeDevolucao.h"
#include "receipt/notas/frm_ConsNFeFornec.h"
#include "receipt/notas/frm_ConsNFeItens.h"
#include "platform/ui/StringGrid.h"

#include <QLabel>

namespace
{
const QString Chave1 = QStringLiteral("35261211222333000181550010000000451425405056");

// A received item as the item picker lays it out: packing, quantity, units, cost and the received taxes.
QStringList recebido(const QString &id, const QString &cst, const QString &emb, const QString &qtde,
                     const QString &custo, std::map<int, QString> mais = {})
{
    std::map<int, QString> c = itemPadrao();
    const Money unidades = TFuncGerais::moneyOf(emb) * TFuncGerais::moneyOf(qtde);
    c[0] = id;
    c[1] = QStringLiteral("PRODUTO ") + id;
    c[2] = emb;
    c[3] = qtde;
    c[4] = grade::texto(unidades);
    c[5] = grade::texto(TFuncGerais::moneyOf(custo) * unidades);
    c[7] = c[30] = cst;
    c[8] = c[31] = cst == u"60" ? QStringLiteral("5411") : QStringLiteral("5202");
    c[57].clear();
    c[60] = c[61] = QStringLiteral("UN");
    c[63] = custo;
    c[64] = c[4];
    c[65] = c[13];
    c[66] = QStringLiteral("0");
    for (const auto &[k, v] : mais)
        c[k] = v;
    QStringList l;
    for (const auto &[k, v] : c)
        l << v;
    return l;
}

class Devolucao : public VendasTeste
{
protected:
    void SetUp() override
    {
        VendasTeste::SetUp();
        exec(QStringLiteral("INSERT INTO cfop (id_cfop, desccfop) VALUES ('5202', 'Devolucao'), "
                            "('5411', 'Devolucao ST') ON CONFLICT DO NOTHING"));
        const QString k = QStringLiteral("3526129876543200019855001000000077142540505");
        chave2 = k + TFuncGerais::Dv_NFe(k);
        nota1 = {Chave1,
                 {recebido(QStringLiteral("1"), QStringLiteral("00"), QStringLiteral("1"), QStringLiteral("6"),
                           QStringLiteral("1,2345"),
                           {{53, QStringLiteral("50")}, {54, QStringLiteral("7,41")}, {55, QStringLiteral("10")},
                            {56, QStringLiteral("0,74")}}),
                  recebido(QStringLiteral("2"), QStringLiteral("60"), QStringLiteral("1"), QStringLiteral("3"),
                           QStringLiteral("10"),
                           {{13, QStringLiteral("0")}, {14, QStringLiteral("0")}, {16, QStringLiteral("0")},
                            {18, QStringLiteral("0")}, {19, QStringLiteral("0")}, {41, QStringLiteral("04")},
                            {45, QStringLiteral("04")}})}};
        nota2 = {chave2, {recebido(QStringLiteral("1"), QStringLiteral("00"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("10"))}};
        TfrmNFeDevolucao::seletorNotas() = [this](QWidget *, const QString &cnpj, const QString &loja, const QString &)
        {
            pedidos << cnpj + u'/' + loja;
            return escolha;
        };
    }
    void TearDown() override
    {
        TfrmNFeDevolucao::seletorNotas() = &TfrmNFeDevolucao::seletorRecepcao;
        VendasTeste::TearDown();
    }
    void escolhe(TfrmNFeDevolucao *j, const TfrmNFeDevolucao::NotaEscolhida &n)
    {
        escolha = n;
        j->Btc4->click();
    }
    static void tecla(TfrmNFeDevolucao *j, int linha, int coluna, const QString &texto)
    {
        j->Grid_Item->setFocus();
        j->Grid_Item->setRow(linha);
        j->Grid_Item->setCol(coluna);
        for (QChar c : texto)
            QTest::keyClick(j->Grid_Item, c.toLatin1());
    }
    static QString celulas(TfrmNFeDevolucao *j, int linha, std::initializer_list<int> colunas)
    {
        QStringList t;
        for (int c : colunas)
            t << j->Grid_Item->Cells(c, linha);
        return t.join(u'|');
    }
    static QString xml(TEmissaoSaida &j) { return j.DOVaNFe1.NotasFiscais()[0].XMLOriginal(); }

    // The supplier's note as received, then the first `itens` of its items marked through the received-note pickers.
    void notaDoFornecedor(const QString &idNf, const QString &fornecedor)
    {
        exec(QStringLiteral("INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, emissao, recebimento, dtdg, "
                            "vltotal, chave_nfe) VALUES ('%1', '0', '01', '%2', '000000077', '001', '261201', '261202', "
                            "'261202', 100, '%3')")
                 .arg(idNf, fornecedor, chave2));
    }
    void escolhePelosSeletores(TfrmNFeDevolucao *j, int itens)
    {
        TfrmNFeDevolucao::seletorNotas() = &TfrmNFeDevolucao::seletorRecepcao;
        dialogs.answerModal(
            [this, itens](QDialog *d)
            {
                auto &notas = *static_cast<TConsNFeFornecBase *>(d);
                notas.show();
                notas.Grid_Item->setRow(1);
                dialogs.answerYes(); // "Deseja Selecionar Itens dessa Nota ?"
                dialogs.answerModal(
                    [itens](QDialog *i)
                    {
                        auto &lista = *static_cast<TfrmConsNFeItens *>(i);
                        lista.show();
                        for (int r = 1; r <= itens; ++r)
                            lista.Marca(r);
                        lista.close();
                        return int(QDialog::Accepted);
                    });
                notas.Grid_ItemDblClick();
                return notas.result();
            });
        j->Btc4->click();
    }

    QString chave2;
    TfrmNFeDevolucao::NotaEscolhida nota1, nota2, escolha;
    QStringList pedidos;
};

TEST_F(Devolucao, NotesAttachedOnceQuantitiesRecomputedAndTheReturnSent)
{
    auto *j = abre<TfrmNFeDevolucao>();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Devolução a Fornecedores"));
    EXPECT_EQ(j->lbl_MensagemNFe->text(), QStringLiteral("< NFe de Devolução a Fornecedores >"));
    EXPECT_FALSE(j->Btc4->isEnabled());
    EXPECT_FALSE(j->edt_Frete1->isEnabled());
    destinatarioPorEnter(*j);
    EXPECT_EQ(j->edt_RazaoFab->text(), QStringLiteral("CLIENTE EXEMPLO LTDA"));
    ditos();
    j->Btc1->click();
    EXPECT_EQ(ditos(), QStringList{QStringLiteral(
                           "Seleção de Itens p/ Devolução | ATENÇÃO: Selecione Itens através de Últimas Notas Fornecedor")});
    EXPECT_TRUE(j->Btc4->isEnabled());
    EXPECT_FALSE(j->edt_CnpjFab->isEnabled());
    EXPECT_FALSE(j->cb_Loja->isEnabled());

    // The same note twice: its key once, its items twice; a picker closed without a note keeps the keys.
    escolhe(j, nota1);
    escolhe(j, nota1);
    escolhe(j, {});
    EXPECT_EQ(pedidos, QStringList(3, QStringLiteral("98765432000198/01")));
    EXPECT_EQ(j->lblNotasAnexadas->text(), QStringLiteral("Nº Notas Anexadas:1"));
    EXPECT_EQ(j->edt_Referenciada->text(), Chave1 + u' ');
    EXPECT_EQ(celulas(j, 3, {0, 3}) + u'/' + celulas(j, 4, {0, 3}), QStringLiteral("1|6/2|3"));
    escolhe(j, nota2);
    EXPECT_EQ(j->lblNotasAnexadas->text(), QStringLiteral("Nº Notas Anexadas:2"));
    EXPECT_EQ(j->edt_Referenciada->text(), Chave1 + u' ' + chave2 + u' ');
    EXPECT_EQ(j->Grid_Item->Cells(0, 5), QStringLiteral("1"));

    // 2 packs of 6 at 1,2345: 12 units for 14,81; "." becomes "," and a fourth decimal is swallowed.
    tecla(j, 1, 2, QStringLiteral("2\r"));
    EXPECT_EQ(celulas(j, 1, {4, 5, 13, 16, 40, 54, 56}), QStringLiteral("12|14,81|14,81|2,67|1,2342|14,81|1,48"));
    tecla(j, 2, 3, QStringLiteral("1.56781,"));
    EXPECT_EQ(j->Grid_Item->Cells(3, 2), QStringLiteral("1,567"));
    QTest::keyClick(j->Grid_Item, Qt::Key_Return);
    EXPECT_EQ(celulas(j, 2, {4, 5, 16, 42}), QStringLiteral("1,567|15,67|0|"));
    // Only the quantity cells are typed into.
    j->Grid_Item->setRow(1);
    j->Grid_Item->setCol(3);
    j->Grid_Item->setCol(7);
    EXPECT_EQ(j->Grid_Item->Col(), 3);

    // A row at no quantity is refused at the send; the duplicates are removed.
    tecla(j, 3, 3, QStringLiteral("0\r"));
    ditos();
    j->Btc_EnviaReceita->click();
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Quantidade Devolvida | Informe a Quantidade do Item")});
    for (int i = 0; i < 2; ++i)
    {
        j->Grid_Item->setRow(3);
        dialogs.answerYes();
        j->Grid_ItemDblClick();
    }
    EXPECT_EQ(ditos(), QStringList(2, QStringLiteral("Confirmação | Deseja Excluir o Item ?")));
    EXPECT_EQ(celulas(j, 3, {0, 3}), QStringLiteral("1|2"));

    // A "no" to the second question leaves the number reserved and the window as it was.
    autoriza(*j);
    dialogs.answerYes();
    dialogs.answerNo();
    j->Btc_EnviaReceita->click();
    EXPECT_EQ(ditos(), QStringList({QStringLiteral("Confirmação | Podemos Gerar e Transmitir a NFe ?"),
                                    QStringLiteral("Confirmação | Podemos Enviar para Receita ?")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT max(num_nfe) FROM nfe_lojas")), QStringLiteral("124"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota")), QStringLiteral("0"));
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(j->enviando());

    dialogs.answerYes();
    envia(*j);
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipo_nf || '|' || natop || '|' || finfnfe || '|' || tpnf || '|' || refnfe "
                                    "FROM nota")),
              QStringLiteral("D|Devolução|4|1|") + Chave1 + u' ' + chave2 + u' ');
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM parcelas")), QStringLiteral("0"));
    const QString x = xml(*j);
    for (const QString &t : {QStringLiteral("<finNFe>4</finNFe>"), QStringLiteral("<tpNF>1</tpNF>"),
                             QStringLiteral("<refNFe>") + Chave1 + QStringLiteral("</refNFe>"),
                             QStringLiteral("<refNFe>") + chave2 + QStringLiteral("</refNFe>"),
                             QStringLiteral("<vIPIDevol>1.48</vIPIDevol>"), QStringLiteral("<CFOP>5411</CFOP>")})
        EXPECT_TRUE(x.contains(t)) << t.toStdString();
    EXPECT_EQ(x.count(QStringLiteral("<NFref>")), 2);
    EXPECT_EQ(errosEsquema(*j, x), QString());
}

TEST_F(Devolucao, NoteChoiceNeedsStoreAndSupplierAndAnyRegimeReturns)
{
    lojas({{QStringLiteral("01"), QStringLiteral("1")}, {QStringLiteral("02"), QStringLiteral("3")}});
    auto *j = abre<TfrmNFeDevolucao>();
    ditos();
    j->Btc4Click();
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Seleção de Loja p/Emissão | Selecione uma Loja por Gentileza")});
    j->cb_Loja->setCurrentIndex(0);
    j->edt_CnpjFab->setText(QStringLiteral("1234567890"));
    j->Btc4Click();
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Consulta NF do Fornecedor | Informe o Fornecedor")});
    EXPECT_TRUE(pedidos.isEmpty());
    // A Simples Nacional store proceeds.
    destinatarioPorEnter(*j);
    ditos();
    j->Btc1->click();
    EXPECT_EQ(ditos(), QStringList{QStringLiteral(
                           "Seleção de Itens p/ Devolução | ATENÇÃO: Selecione Itens através de Últimas Notas Fornecedor")});
    EXPECT_TRUE(j->Btc4->isEnabled());
}
} // namespace

namespace
{
// A note of three items received from the supplier, chosen through the received-note pickers.
TEST_F(Devolucao, ItemsOfAReceivedNoteThroughThePickers)
{
    const QString fornecedor = QStringLiteral("98765432000198");
    const QString idNf = fornecedor + QStringLiteral("000000077001");
    notaDoFornecedor(idNf, fornecedor);
    struct Item
    {
        const char *seq, *prod, *cfop, *cst, *qtd, *vprod, *vbc, *picms;
    };
    for (const Item &i : {Item{"001", "1", "5102", "00", "6", "60", "60", "18"},
                          Item{"002", "2", "5405", "60", "3", "30", "0", "0"},
                          Item{"003", "1", "5102", "00", "1", "10", "10", "18"}})
        exec(QStringLiteral("INSERT INTO nota_items (id_nfi, id_prod, cfop, cst, qtd_entrada, qcom, qtrib, vprod, "
                            "vicmsst, fecpst, modbc, origem, ncm, vbc, picms, custunit, ucom, utrib, cstpis, ppis, "
                            "cstcofins, pcofins, cstipi, pipi) VALUES ('%1', %2, '%3', '%4', %5, 1, %5, %6, 0, 0, '3', "
                            "'0', '10063021', "
                            "%7, %8, 10, 'UN', 'UN', '01', 1.65, '01', 7.6, '53', 0)")
                 .arg(idNf + QLatin1String(i.seq), QLatin1String(i.prod), QLatin1String(i.cfop), QLatin1String(i.cst),
                      QLatin1String(i.qtd), QLatin1String(i.vprod), QLatin1String(i.vbc), QLatin1String(i.picms)));

    auto *j = abre<TfrmNFeDevolucao>();
    destinatarioPorEnter(*j, fornecedor);
    j->Btc1->click();
    ditos();
    escolhePelosSeletores(j, 3);
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Confirmação | Deseja Selecionar Itens dessa Nota ?")});
    EXPECT_EQ(j->edt_Referenciada->text(), chave2 + u' ');
    EXPECT_EQ(j->lblNotasAnexadas->text(), QStringLiteral("Nº Notas Anexadas:1"));
    QStringList linhas;
    for (int r = 1; r <= 3; ++r)
        linhas << celulas(j, r, {0, 3, 4, 5, 8, 63});
    linhas.sort();
    EXPECT_EQ(linhas, QStringList({QStringLiteral("1|1|1|10|5202|10"), QStringLiteral("1|6|6|60|5202|10"),
                                   QStringLiteral("2|3|3|30|5411|10")}));
    EXPECT_EQ(j->Grid_Item->Cells(0, 4), QString());

    autoriza(*j);
    dialogs.answerYes();
    envia(*j);
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipo_nf || '|' || finfnfe || '|' || refnfe || '|' || vltotal::numeric(10,2) "
                                    "FROM nota WHERE tpnf = '1'")),
              QStringLiteral("D|4|") + chave2 + QStringLiteral(" |100.00"));
    EXPECT_EQ(errosEsquema(*j, xml(*j)), QString());
}
// A note typed by hand of 10 boxes of 12 units: the return offers 10 boxes of 12, and 2 boxes are 24 units.
TEST_F(Devolucao, BoxesOfANoteTypedByHandReturnAsBoxes)
{
    const QString fornecedor = QStringLiteral("98765432000198");
    const QString idNf = fornecedor + QStringLiteral("000000077001");
    notaDoFornecedor(idNf, fornecedor);
    // as the hand-typed receipt stores it: packages, units and the units that moved the stock
    exec(QStringLiteral("INSERT INTO nota_items (id_nfi, id_prod, cfop, cst, qtd_entrada, qcom, qtrib, vprod, vicmsst, "
                        "fecpst, modbc, origem, ncm, vbc, picms, custunit, ucom, utrib, cstpis, ppis, cstcofins, "
                        "pcofins, cstipi, pipi) VALUES ('%1001', 1, '5102', '00', 120, 10, 120, 600, 0, 0, '3', '0', "
                        "'10063021', 600, 18, 5, 'Cx', 'Un', '01', 1.65, '01', 7.6, '53', 0)")
             .arg(idNf));
    auto *j = abre<TfrmNFeDevolucao>();
    destinatarioPorEnter(*j, fornecedor);
    j->Btc1->click();
    escolhePelosSeletores(j, 1);
    EXPECT_EQ(celulas(j, 1, {0, 2, 3, 4}), QStringLiteral("1|10|12|120"));
    tecla(j, 1, 2, QStringLiteral("2\r"));
    EXPECT_EQ(celulas(j, 1, {2, 3, 4, 5}), QStringLiteral("2|12|24|120"));
}
} // namespace
