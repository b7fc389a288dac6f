// The invoice grid: the 54 newest notes of every store, bound column conditions, sorting of the fetched rows, the
// header texts and the mirror print; the stored note's view: its rows, the bonus mark and the deletion.

#include "NotasTeste.h"
#include "core/FuncoesGerais.h"
#include "invoicing/gestao/notas/frm_NFeExibeDados.h"
#include "invoicing/gestao/notas/frm_NFeGrade.h"
#include "platform/ui/StringGrid.h"
#include "receipt/parcelamento/NotaParcelada.h"

#include "core/FormRegistry.h"
#include "support/Mostra.h"

#include <QDate>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace
{
class NFeGrade : public NotasTeste
{
protected:
    static QStringList notas(const TfrmNFeGrade &w)
    {
        QStringList out;
        for (int r = 0; r < w.linhas(); ++r)
            out << w.valor(r, QStringLiteral("nota")).right(3);
        return out;
    }
    // Four notes of stores 02, 03, 04 and 01, typed on four days.
    void quatroNotas()
    {
        grava({.nota = "000000100", .loja = "02", .dtdg = "240101", .emissao = "240215", .vltotal = "1234.50"});
        grava({.nota = "000000122", .loja = "03", .dtdg = "240102", .emissao = "240301", .vltotal = "1234.51"});
        grava({.cnpj = "44555667000126", .nota = "000000123", .loja = "04", .dtdg = "240103", .emissao = "240310"});
        grava({.cnpj = "44555667000126", .nota = "000000200", .dtdg = "240104", .emissao = "240229",
               .vltotal = "5000"});
    }
};

TEST_F(NFeGrade, ListsTheNewest54OfEveryStoreAndSortsTheFetchedRows)
{
    for (int i = 1; i <= 60; ++i)
        grava({.nota = QString::number(i).rightJustified(9, u'0'), .loja = i % 2 ? "01" : "04",
               .dtdg = TFuncGerais::Dat_Car(QDate(2024, 1, 1).addDays(i))});
    TfrmNFeGrade w(raiz(), meios());
    testsupport::mostra(w);
    ASSERT_EQ(w.linhas(), 54);
    EXPECT_EQ(notas(w).first(), QStringLiteral("060"));
    EXPECT_EQ(notas(w).last(), QStringLiteral("007"));
    EXPECT_EQ(w.valor(1, QStringLiteral("fantasia")), QStringLiteral("MATRIZ"));
    EXPECT_EQ(w.valor(0, QStringLiteral("fantasia")), QStringLiteral("BAIRRO"));
    EXPECT_EQ(w.lbl_Nota->text(), QStringLiteral("Nota Nº 000000060"));
    EXPECT_EQ(w.lbl_Total->text(), QStringLiteral("Total R$ 10,00"));
    EXPECT_EQ(w.edt_RazaoSocial->text(), QStringLiteral("FORNECEDOR UM"));
    EXPECT_EQ(w.edt_Emissao->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(w.edt_EntSai->text(), QStringLiteral("Entrada"));
    EXPECT_EQ(w.edt_TipoNota->text(), QStringLiteral("Entrada Compra de Mercadorias"));
    // a received note shows its supplier's CRT by the partners' list
    EXPECT_EQ(w.edt_Regime->text(), QStringLiteral("3=Regime Normal"));

    // the same title three times: ascending, descending, ascending; the 54 fetched rows only
    w.TitleClick(4);
    EXPECT_EQ(notas(w).first(), QStringLiteral("007"));
    w.TitleClick(4);
    EXPECT_EQ(notas(w).first(), QStringLiteral("060"));
    w.TitleClick(4);
    EXPECT_EQ(notas(w).first(), QStringLiteral("007"));
    EXPECT_EQ(w.linhas(), 54);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(NFeGrade, ConditionsAreBoundAndTypedQuotesAndPercentsTakenLiterally)
{
    quatroNotas();
    TfrmNFeGrade w(raiz(), meios());
    testsupport::mostra(w);
    struct Caso
    {
        CondicaoPesquisa condicao;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {{"fantasia", "Loja", "=", "CENTRO", "C"}, {"122", "100"}},
        {{"emissao", "Data Emissão", ">=", "01/03/2024", "D"}, {"123", "122"}},
        {{"vltotal", "Total em R$", ">", "1.234,50", "N"}, {"200", "122"}},
        {{"nota", "Nota Nº", "<", "000000123", "A"}, {"122", "100"}},
        {{"razaosocial", "Razão Social", "=", "O'BRIEN 100%", "C"}, {"200", "123"}},
        {{"razaosocial", "Razão Social", "=", "%", "C"}, {}},
        {{"nota; DROP TABLE nota", "x", "=", "1", "A"}, {"200", "123", "122", "100"}},
    };
    for (const Caso &c : casos)
    {
        w.pMatriz_SQL = {c.condicao};
        w.edt_Consulta->setText(QStringLiteral("condição"));
        w.btn_ConsultaClick();
        EXPECT_EQ(notas(w), c.esperadas) << c.condicao[3].toStdString();
    }
    // a summary of three characters lists the default
    w.pMatriz_SQL = {casos[0].condicao};
    w.edt_Consulta->setText(QStringLiteral("abc"));
    w.btn_ConsultaClick();
    EXPECT_EQ(w.linhas(), 4);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    w.TitleDblClick(99);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Não Identificação o Campo no nosso Banco"));
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Seleção de Campos p/Consulta"));
}

TEST_F(NFeGrade, TypeAndRegimeTexts)
{
    const std::pair<const char *, const char *> tipos[] = {
        {"E", "Entrada Emissão Própria"},       {"V", "Venda Emissão Própria"},
        {"W", "Venda p/Lojas do Grupo"},        {"D", "Devolução Saída"},
        {"d", "Devolução Entrada"},             {"T", "Tranferência entre Lojas"},
        {"P", "Perda/Roubo/Deterioração"},      {"I", "Complementar Impostos"},
        {"e", "Entrada Compra de Mercadorias"}, {"S", "Entrada Manual NF Sped"},
        {"p", ""},                              {"X", ""},
    };
    for (const auto &[codigo, texto] : tipos)
        EXPECT_EQ(TfrmNFeGrade::tipoNota(QString::fromLatin1(codigo)), QString::fromUtf8(texto)) << codigo;
    // a note the store issued carries the store's regime, a received one its supplier's CRT
    const struct
    {
        const char *crt;
        bool terceiros;
        const char *texto;
    } regimes[] = {
        {"1", false, "Simples"},
        {"2", false, "Lucro Presumido"},
        {"3", false, "Lucro Real"},
        {" ", false, "Lucro Real"},
        {"7", false, ""},
        {"1", true, "1=Simples Nacional"},
        {"2", true, "2=Simples menos sublimite receita bruta"},
        {"3", true, "3=Regime Normal"},
        {"0", true, ""},
    };
    for (const auto &r : regimes)
        EXPECT_EQ(TfrmNFeGrade::regime(QString::fromLatin1(r.crt), r.terceiros), QString::fromUtf8(r.texto))
            << r.crt << r.terceiros;
    EXPECT_TRUE(TfrmNFeGrade::terceiros(QStringLiteral("Entrada Manual NF Sped")));
    EXPECT_FALSE(TfrmNFeGrade::terceiros(QStringLiteral("Venda Emissão Própria")));
    bool ok = true;
    TfrmNFeGrade::regime(QStringLiteral("x"), false, &ok);
    EXPECT_FALSE(ok);

    // an unknown type after a known one empties the text; a regime that is no number says so
    grava({.nota = "000000001", .dtdg = "240101", .tipo_nf = "X", .crt = "x"});
    grava({.nota = "000000002", .dtdg = "240102", .tipo_nf = "V"});
    TfrmNFeGrade w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_EQ(w.edt_TipoNota->text(), QStringLiteral("Venda Emissão Própria"));
    w.JvDBGrid1->setCurrentIndex(w.JvDBGrid1->model()->index(1, 0));
    w.JogaDados();
    EXPECT_EQ(w.edt_TipoNota->text(), QString());
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Tranferência de Dados"));
}

TEST_F(NFeGrade, MirrorPrintAndTheViewFilledFromTheRow)
{
    grava({.nota = "000000100", .loja = "02"}, 2);
    entra(usuarioLogado());
    TfrmNFeGrade w(raiz(), meios());
    testsupport::mostra(w);
    dialogs.answerYes();
    const QString pdf = imprimePdf(QStringLiteral("espelho.pdf"));
    w.btn_ImprimeClick();
    ASSERT_GT(QFileInfo(pdf).size(), 0) << dialogs.messages().join(u'\n').toStdString();
    const QString texto = textoDoPdf(pdf);
    for (const char *s : {"Espelho da Nota Fiscal", "Loja: MATRIZ", "FORNECEDOR UM", "Loja da Nota: 02 - Centro Sul",
                          "ARROZ 5KG", "Itens: 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();

    dialogs.answerModal([](QDialog *d) {
        auto *v = qobject_cast<TfrmNFeExibeDados *>(d);
        EXPECT_EQ(v->chaveNFe(), QStringLiteral("11222333000181000000100001"));
        EXPECT_EQ(v->loja(), QStringLiteral("02"));
        EXPECT_EQ(v->lblEmissao->text(), QStringLiteral("<Emissão Terceiros>"));
        EXPECT_EQ(v->edt_TotalNota->text(), QStringLiteral("10,00"));
        return int(QDialog::Accepted);
    });
    w.btn_VisualizarClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// A producer registered by CPF: the grid shows its 11 digits, the mirror and the view find its note.
TEST_F(NFeGrade, APersonsNoteIsPrintedAndViewed)
{
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial, tipo_id) VALUES ('52998224725', 'PRODUTOR RURAL', '1')");
    grava({.cnpj = "52998224725", .nota = "000000555", .loja = "02"}, 2);
    entra(usuarioLogado());
    TfrmNFeGrade w(raiz(), meios());
    testsupport::mostra(w);
    ASSERT_EQ(w.edt_CnpjEmit->text(), QStringLiteral("52998224725"));
    dialogs.answerYes();
    const QString pdf = imprimePdf(QStringLiteral("espelho.pdf"));
    w.btn_ImprimeClick();
    ASSERT_GT(QFileInfo(pdf).size(), 0) << dialogs.messages().join(u'\n').toStdString();
    const QString texto = textoDoPdf(pdf);
    for (const char *s : {"PRODUTOR RURAL", "ARROZ 5KG", "Itens: 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();

    dialogs.answerModal([](QDialog *d) {
        auto *v = qobject_cast<TfrmNFeExibeDados *>(d);
        EXPECT_EQ(v->chaveNFe(), QStringLiteral("00052998224725000000555001"));
        EXPECT_EQ(v->edt_TotalNota->text(), QStringLiteral("10,00"));
        return int(QDialog::Accepted);
    });
    w.btn_VisualizarClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

class NFeExibeDados : public NotasTeste
{
protected:
    // The note as the grid hands it, then shown.
    static NotaExibida exibida(const Nota &n, bool propria = false)
    {
        return {.chaveNFe = n.cnpj + n.nota + n.serie,
                .loja = n.loja,
                .cnpj = n.cnpj,
                .nota = n.nota,
                .serie = n.serie,
                .propria = propria};
    }
    static void abre(TfrmNFeExibeDados &v) { testsupport::mostra(v); }
    QString conta(const QString &tabela)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + tabela);
    }
};

TEST_F(NFeExibeDados, RowsTotalsAndALargeItemFreight)
{
    const Nota trinta{.nota = "000000030"};
    const Nota tres{.nota = "000000003"};
    grava(trinta, 30);
    grava(tres, 3);
    TfrmNFeExibeDados v(exibida(trinta), raiz(), meios());
    abre(v);
    EXPECT_EQ(v.StringGrid1->RowCount(), 31);
    EXPECT_EQ(v.StringGrid1->ColCount(), 51);
    TfrmNFeExibeDados v3(exibida(tres), raiz(), meios());
    abre(v3);
    EXPECT_EQ(v3.StringGrid1->RowCount(), 12);
    const QStringList linha = v3.StringGrid1->Rows(1);
    EXPECT_EQ(linha.mid(0, 10), (QStringList{"10", "ARROZ 5KG", "6,00", "2,00", "12,00", "1.234,50", "", "00", "1102",
                                             "100.000,00"}));
    EXPECT_EQ(linha[28], QStringLiteral("10063021"));
    EXPECT_EQ(v3.StringGrid1->Cells(0, 4), QString());
    EXPECT_EQ(v3.totais[0]->text(), QStringLiteral("10,00"));
    EXPECT_EQ(v3.totais[5]->text(), QStringLiteral("100.000,00"));
    EXPECT_EQ(TfrmNFeExibeDados::titulosTotais().at(5), QStringLiteral("Frete"));
    // no packages leave the packing quantity empty
    exec(QStringLiteral("UPDATE nota_items SET qcom = 0"));
    TfrmNFeExibeDados z(exibida(tres), raiz(), meios());
    abre(z);
    EXPECT_EQ(z.StringGrid1->Cells(2, 1), QString());
    // a note without items: empty grid and totals, no message
    TfrmNFeExibeDados vazio(exibida({.nota = "000000999"}), raiz(), meios());
    abre(vazio);
    EXPECT_EQ(vazio.StringGrid1->RowCount(), 12);
    EXPECT_EQ(vazio.totais[0]->text(), QString());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(NFeExibeDados, DeletionRefusals)
{
    struct Caso
    {
        const char *nota;
        const char *xped;
        bool propria;
        const char *datpag;
        const char *vlpago;
        QStringList textos;
    };
    const Caso casos[] = {
        {"000000001", "Bonificacao", false, "", "0", {"Nota de Bonificação não Permite Exclusão"}},
        {"000000002", "", true, "", "0",
         {"Não podemos Excluir Emissão Própria através dessa Rotina",
          "Para Excluir NFe de Emissão Própria utilize o Programa do Menu NFe"}},
        {"000000003", "", false, "10/03/2024", "0.01",
         {"ATENÇÃO: A parcela 002 foi Paga. Não Podemos excluir antes do Estorno"}},
    };
    for (const Caso &c : casos)
    {
        const Nota n{.nota = c.nota};
        grava(n, 2, QString::fromLatin1(c.xped));
        exec(QStringLiteral("INSERT INTO parcelas (cnpj, nota, serie, parcela, datpag, vlpago) VALUES "
                            "('%1', '%2', '001', '001', ' ', 0), ('%1', '%2', '001', '002', '%3', %4)")
                 .arg(n.cnpj, n.nota, QString::fromLatin1(c.datpag), QString::fromLatin1(c.vlpago)));
        TfrmNFeExibeDados v(exibida(n, c.propria), raiz(), meios());
        abre(v);
        dialogs.clear();
        dialogs.answerYes();
        v.btnExcluirClick();
        EXPECT_EQ(dialogs.messages(), c.textos) << c.nota;
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota WHERE nota = '%1'").arg(c.nota)), QStringLiteral("1"));
    }
    EXPECT_EQ(conta(QStringLiteral("parcelas")), QStringLiteral("6"));
}

TEST_F(NFeExibeDados, LowerCaseBonusAndAnUnpaidDateDeleteNoteItemsAndInstallments)
{
    const Nota n{.nota = "000000004"};
    grava(n, 3, QStringLiteral("bonificacao"));
    grava({.nota = "000000005"}, 1);
    exec(QStringLiteral("INSERT INTO parcelas (cnpj, nota, serie, parcela, datpag, vlpago) VALUES "
                        "('11222333000181', '000000004', '001', '001', '10/03/2024', 0)"));
    TfrmNFeExibeDados v(exibida(n), raiz(), meios());
    abre(v);
    EXPECT_EQ(v.Public_Bonificacao, QString());
    dialogs.answerYes();
    dialogs.answerYes();
    v.btnExcluirClick();
    EXPECT_EQ(textos(), (QStringList{"Confirmação | Deseja Realmente Excluir Essa Nota ?",
                                     "Confirmação | Confirma a Exclusão da Nota ?",
                                     "Exclusão NFe | Nota Excluída com Sucesso"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(nota, ',') FROM nota")), QStringLiteral("000000005"));
    EXPECT_EQ(conta(QStringLiteral("nota_items")), QStringLiteral("1"));
    EXPECT_EQ(conta(QStringLiteral("parcelas")), QStringLiteral("0"));
}
} // namespace

namespace
{
// A stand-in under the installment window's class name: it keeps the note it was handed.
class ParcelasFalsa : public QDialog, public receipt::IParcelasNota
{
public:
    using QDialog::QDialog;
    void defineNota(const receipt::NotaParcelada &n) override { nota = n; }
    static inline receipt::NotaParcelada nota;
};

TEST_F(NFeExibeDados, InstallmentsOpenedByClassNameWithTheDocument)
{
    forms::registerClass(QStringLiteral("TfrmParcelasAlt"), [](QWidget *dono, const janelas::Meios &) { return new ParcelasFalsa(dono); });
    const Nota n{.nota = "000000007", .loja = "02"};
    grava(n, 1);
    TfrmNFeExibeDados v(exibida(n), raiz(), meios());
    abre(v);
    v.edt_Loja->setText(QStringLiteral("Centro Sul"));
    v.edt_TotalNota->setText(QStringLiteral("10,00"));
    dialogs.answerYes();
    dialogs.answerModal([](QDialog *) { return int(QDialog::Accepted); });
    v.btnParcelasClick();
    forms::unregisterClass(QStringLiteral("TfrmParcelasAlt"));
    EXPECT_EQ(textos(), QStringList{"Confirmação | Deseja Visualizar ou Alterar ?"});
    const receipt::NotaParcelada &r = ParcelasFalsa::nota;
    EXPECT_EQ((QStringList{r.loja, r.lojaMostrada, r.cnpj, r.nota, r.serie, r.total}),
              (QStringList{"02", "Centro Sul", "11222333000181", "000000007", "001", "10,00"}));
}
} // namespace
