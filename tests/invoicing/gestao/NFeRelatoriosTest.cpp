// The issued NF-e reports RNF002 and RNF008, the store data view and the receipt summary's fixed columns.

#include "NotasTeste.h"
#include "core/FormRegistry.h"
#include "invoicing/gestao/Registro.h"
#include "invoicing/gestao/notas/frm_DadosCliente.h"
#include "invoicing/gestao/notas/frm_RelNFeEmitidas.h"
#include "platform/ui/StringGrid.h"
#include "receipt/resumo/frm_ResumoNF.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Mostra.h"
#include "support/Reaberta.h"
#include "support/SemBanco.h"
#include "support/Snapshots.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

namespace
{
class NFeRelatorios : public NotasTeste
{
protected:
    void SetUp() override
    {
        NotasTeste::SetUp();
        for (const char *nome : {"Rel_NFe_EmissaoPropria_2.fr3", "Rel_NFe_EmissaoStatus.fr3"})
            EXPECT_TRUE(QFile::copy(origem() + QLatin1String(nome),
                                    pasta.path() + QStringLiteral("/Relatorios/") + QLatin1String(nome)));
        // own notes: an entry of store 03 with two items, a sale of store 03, an entry of store 01, a received one
        grava({.cnpj = "00000000000103", .nota = "000000001", .loja = "03", .emissao = "240115", .tpnf = "1",
               .tipo_nf = "E"}, 2);
        grava({.cnpj = "00000000000103", .nota = "000000002", .loja = "03", .emissao = "240201", .tpnf = "1",
               .tipo_nf = "V"}, 1);
        grava({.cnpj = "00000000000101", .nota = "000000003", .loja = "01", .emissao = "240120", .tpnf = "1",
               .tipo_nf = "E"}, 1);
        grava({.nota = "000000004", .loja = "03", .emissao = "240120"}, 1);
        exec(QStringLiteral(R"SQL(
INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, cnpj_dest, data_ocor, hora_ocor, status, mensagem) VALUES
    ('03001000000010', 3, 10, 1, '11222333000181', '240201', '10:00:00', '100', 'Autorizado'),
    ('03001000000009', 3, 9, 1, '99999999000191', '240115', '09:00:00', '100', 'Autorizado'),
    ('01001000000005', 1, 5, 1, '11222333000181', '240120', '08:00:00', '110', 'Denegado');
)SQL"));
        entra(usuarioLogado());
    }
    TfrmRelNFeEmitidas *abre(gestao::Emitidas emitidas, const QString &ini, const QString &fim,
                             const QString &loja = {})
    {
        auto *w = new TfrmRelNFeEmitidas(raiz(), janelas::paraImprimir(meios()), emitidas);
        testsupport::mostra(*w);
        w->edt_Inicial->setText(ini);
        w->edt_Final->setText(fim);
        if (!loja.isEmpty())
        {
            w->chk1->setChecked(true);
            w->chk1Click();
            w->cmbLojas->setCurrentIndex(item(w->cmbLojas, loja));
        }
        return w;
    }
    // The report's rows while its preview is up, fields joined by "|".
    QStringList imprime(TfrmRelNFeEmitidas *w, const QStringList &campos, int perguntas)
    {
        QStringList linhas;
        for (int i = 0; i < perguntas; ++i)
            dialogs.answerYes();
        dialogs.answerModal([this, campos, &linhas](QDialog *) {
            db::DbQuery &q = relatorios.Qry1;
            for (q.First(); !q.Eof(); q.Next())
            {
                QStringList l;
                for (const QString &c : campos)
                    l << q.FieldByName(c).AsString();
                linhas << l.join(u'|');
            }
            return int(QDialog::Accepted);
        });
        w->Btc1Click();
        EXPECT_TRUE(dialogs.allAnswersUsed());
        return linhas;
    }
};

TEST_F(NFeRelatorios, OwnEmissionByTypeAndStore)
{
    QPointer<TfrmRelNFeEmitidas> w =
        abre(gestao::Emitidas::Propria, QStringLiteral("15/01/2024"), QStringLiteral("01/02/2024"));
    EXPECT_EQ(imprime(w, {"nota", "loja", "tipo_nf"}, 1),
              (QStringList{"000000003|01|E", "000000001|03|E", "000000001|03|E", "000000002|03|V"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    dialogs.clear();
    w = abre(gestao::Emitidas::Propria, QStringLiteral("150124"), QStringLiteral("010224"), QStringLiteral("03"));
    w->grupoTipo->button(1)->setChecked(true);
    EXPECT_EQ(w->tipo(), QStringLiteral("E"));
    EXPECT_EQ(imprime(w, {"nota", "loja", "fantasia"}, 2),
              (QStringList{"000000001|03|CENTRO", "000000001|03|CENTRO"}));
    EXPECT_EQ(textos().first(), QStringLiteral("Confirmação | Imprime Somente Notas da Loja CENTRO ?"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(NFeRelatorios, StatusOfOneStoreOrEveryStoreAndThePdfs)
{
    QPointer<TfrmRelNFeEmitidas> w =
        abre(gestao::Emitidas::Status, QStringLiteral("150124"), QStringLiteral("010224"), QStringLiteral("03"));
    EXPECT_EQ(imprime(w, {"num_nfe", "id_loja", "razaosocial"}, 2), (QStringList{"9|3|", "10|3|FORNECEDOR UM"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    // every store, printed to PDF; the own-emission report likewise
    dialogs.clear();
    w = abre(gestao::Emitidas::Status, QStringLiteral("150124"), QStringLiteral("010224"));
    dialogs.answerYes();
    QString pdf = imprimePdf(QStringLiteral("rnf008.pdf"));
    w->Btc1Click();
    QString texto = textoDoPdf(pdf);
    for (const char *s : {"Relatório de Status de NFe Emitidas - RNF008", "Loja: MATRIZ", "Denegado", "FORNECEDOR UM",
                          "Notas: 3", "ERP Velquor V.01.001.259"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dialogs.clear();
    auto *p = abre(gestao::Emitidas::Propria, QStringLiteral("150124"), QStringLiteral("010224"));
    dialogs.answerYes();
    pdf = imprimePdf(QStringLiteral("rnf002.pdf"));
    p->Btc1Click();
    texto = textoDoPdf(pdf);
    for (const char *s : {"Relatório de NFe Emitidas - RNF002", "Loja 03 - CENTRO Nota: 000000001", "ARROZ 5KG",
                          "Itens da nota: 2", "Itens: 4"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A user of store 01 alone, whose profile holds only the report's entry, opens it from the main menu; the report
// checks no store right, so another store's notes print.
class NFeRelatoriosLimitado : public testsupport::ComLimitado<NFeRelatorios>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        nfe::gestao::registraJanelas();
    }
};

TEST_F(NFeRelatoriosLimitado, OpenedFromTheMenuByAUserOfOneStore)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmEmissaoStatusNFe")});
    auto *w = abrePeloMenu<TfrmRelNFeEmitidas>(QStringLiteral("TfrmEmissaoStatusNFe"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
    EXPECT_FALSE(w->cmbLojas->isEnabled());
    // Tab goes through the dates, the check box and the store to the button
    EXPECT_EQ(w->edt_Inicial->nextInFocusChain(), w->edt_Final);
    EXPECT_EQ(w->edt_Final->nextInFocusChain(), w->chk1);
    EXPECT_EQ(w->chk1->nextInFocusChain(), w->cmbLojas);
    EXPECT_EQ(w->cmbLojas->nextInFocusChain(), w->btnImprime);
    w->edt_Inicial->setText(QStringLiteral("150124"));
    w->edt_Final->setText(QStringLiteral("010224"));
    w->chk1->setChecked(true);
    w->chk1Click();
    w->cmbLojas->setCurrentIndex(item(w->cmbLojas, QStringLiteral("03")));
    dialogs.clear();
    EXPECT_EQ(imprime(w, {"num_nfe", "id_loja"}, 2), (QStringList{"9|3", "10|3"}));
    EXPECT_EQ(textos(), (QStringList{"Confirmação | Imprime Somente Notas da Loja CENTRO ?",
                                     "Confirmação | Confirma Impressão do Relatório ?"}));
}

// The own-emission report from the menu: the type of note chosen filters its own statement, every store printed.
TEST_F(NFeRelatoriosLimitado, OwnEmissionOpenedFromTheMenuPrintsTheChosenType)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmEmissaoPropria")});
    QPointer<TfrmRelNFeEmitidas> w = abrePeloMenu<TfrmRelNFeEmitidas>(QStringLiteral("TfrmEmissaoPropria"));
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Relatório NFe Emitidas -  RNF002"));
    w->edt_Inicial->setText(QStringLiteral("150124"));
    w->edt_Final->setText(QStringLiteral("010224"));
    w->grupoTipo->button(1)->setChecked(true);
    dialogs.clear();
    EXPECT_EQ(imprime(w, {"nota", "loja", "tipo_nf"}, 1),
              (QStringList{"000000003|01|E", "000000001|03|E", "000000001|03|E"}));
    EXPECT_EQ(textos(), QStringList{"Confirmação | Confirma Impressão do Relatório ?"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// Each report opened twice from the menu is one window carrying its own name, and prints every store's notes.
TEST_F(NFeRelatoriosLimitado, EachReportFromTheMenuTwiceIsOneWindowUnderItsName)
{
    const struct
    {
        const char *nome, *objeto, *titulo;
        bool tipos;
        QStringList campos, linhas;
    } casos[] = {{"TfrmEmissaoPropria", "frmEmissaoPropria", "Relatório NFe Emitidas -  RNF002", true,
                  {"nota", "loja"}, {"000000003|01", "000000001|03", "000000001|03", "000000002|03"}},
                 {"TfrmEmissaoStatusNFe", "frmEmissaoStatusNFe", "Relatório de Status de NFe Emitidas -  RNF008", false,
                  {"num_nfe", "id_loja"}, {"9|3", "5|1", "10|3"}}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const QString nome = QLatin1String(c.nome);
        entraLimitado({QStringLiteral("01")}, {nome});
        QPointer<TfrmRelNFeEmitidas> w = abrePeloMenu<TfrmRelNFeEmitidas>(nome);
        ASSERT_FALSE(w.isNull());
        testsupport::fotografa(w, nome);
        EXPECT_EQ(forms::nomeDe(w), nome);
        EXPECT_EQ(w->objectName(), QLatin1String(c.objeto));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(w->findChild<QButtonGroup *>() != nullptr, c.tipos);
        testsupport::confereReaberta(w, nome, [this](const QString &n) { return abrePeloMenu(n); });
        w->edt_Inicial->setText(QStringLiteral("150124"));
        w->edt_Final->setText(QStringLiteral("010224"));
        dialogs.clear();
        EXPECT_EQ(imprime(w, c.campos, 1), c.linhas);
        EXPECT_EQ(textos(), QStringList{"Confirmação | Confirma Impressão do Relatório ?"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
}

TEST_F(NFeRelatorios, RefusedDatesMissingStoreAndAnEmptyPeriod)
{
    struct Caso
    {
        const char *ini, *fim;
        bool marca;
        const char *texto;
    };
    const Caso casos[] = {
        {"01/02/2024", "15/01/2024", false, "Checagem de Datas | Informe as Datas Corretamente"},
        {"0102", "150124", false, "Checagem de Datas | Informe as Datas Corretamente"},
        {"150124", "010224", true, "Seleção de Loja | Selecione a Loja"},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        TfrmRelNFeEmitidas w(raiz(), janelas::paraImprimir(meios()), gestao::Emitidas::Status);
        testsupport::mostra(w);
        w.edt_Inicial->setText(QString::fromLatin1(c.ini));
        w.edt_Final->setText(QString::fromLatin1(c.fim));
        w.chk1->setChecked(c.marca);
        w.Btc1Click();
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.texto)}) << c.ini;
    }
    // the end date is normalised on leaving as well
    TfrmRelNFeEmitidas e(raiz(), janelas::paraImprimir(meios()), gestao::Emitidas::Propria);
    e.edt_Final->setText(QStringLiteral("010224"));
    e.Datas(e.edt_Final);
    EXPECT_EQ(e.edt_Final->text(), QStringLiteral("01/02/2024"));

    dialogs.clear();
    QPointer<TfrmRelNFeEmitidas> w =
        abre(gestao::Emitidas::Propria, QStringLiteral("010323"), QStringLiteral("310323"));
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList{"Acesso ao Banco NFe | Não Encontrei Movimento na Data"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// The period's notes cannot be read: the notice, logged under the report's name, then the empty period's words.
using NFeRelatoriosFalhas = testsupport::ComFalhas<NFeRelatorios>;

TEST_F(NFeRelatoriosFalhas, AExistenciaIlegivel)
{
    const QString ini = QStringLiteral("150124"), fim = QStringLiteral("010224");
    confereLinhas({
        {"RNF002",
         "nota",
         [&] { abre(gestao::Emitidas::Propria, ini, fim)->Btc1Click(); },
         {"Conexão com Banco | Sem Conexão com Banco de Dados",
          "Acesso ao Banco NFe | Não Encontrei Movimento na Data"},
         QStringLiteral("Busca SQL DataModulo1, EmissaoPropria / relation \"nota\" does not exist")},
        {"RNF008",
         "nfe_lojas",
         [&] { abre(gestao::Emitidas::Status, ini, fim)->Btc1Click(); },
         {"Conexão com Banco | Sem Conexão com Banco de Dados",
          "Acesso ao Banco NFe | Não Encontrei Movimento na Data"},
         QStringLiteral("Busca SQL DataModulo1, EmissaoStatusNFe / relation \"nfe_lojas\" does not exist")},
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DadosCliente : public NotasTeste
{
};

TEST_F(DadosCliente, StoreDataMasksRegimeAndRefusal)
{
    exec(QStringLiteral("UPDATE lojas SET cnpj = '12345678909', cep = '01310100', regime = '0', uf = 'SP', "
                        "razao_soc = 'matriz ltda', caminho = '/certs/matriz.pfx', senhacert = 'segredo' "
                        "WHERE id_loja = 1;"
                        "UPDATE lojas SET cnpj = '11222333000181', cep = '0131', regime = '1', uf = 'XX' "
                        "WHERE id_loja = 2"));
    entra(QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("8416"),
          {QStringLiteral("01"), QStringLiteral("02")});
    TfrmDadosCliente w(raiz(), meios());
    testsupport::mostra(w);
    ASSERT_EQ(w.cbLoja->count(), 4);
    EXPECT_FALSE(w.edtCnpj->isEnabled());
    struct Caso
    {
        const char *loja, *cnpj, *cep, *regime, *uf;
    };
    const Caso casos[] = {{"01", "123.456.789-09", "01310-100", "3=Regime Normal", "SP"},
                          {"02", "11.222.333/0001-81", "0131-", "1=Simples Nacional", ""}};
    for (const Caso &c : casos)
    {
        w.cbLoja->setCurrentIndex(item(w.cbLoja, QLatin1String(c.loja)));
        w.cbLojaChange();
        EXPECT_EQ(w.edtCnpj->text(), QLatin1String(c.cnpj));
        EXPECT_EQ(w.edtCep->text(), QLatin1String(c.cep));
        EXPECT_EQ(w.cbRegime->currentText(), QLatin1String(c.regime));
        EXPECT_EQ(w.cbUF->currentText(), QLatin1String(c.uf));
    }
    EXPECT_EQ(w.edtIdLoja->text(), QStringLiteral("02 2"));
    // a store the user is not linked to: refused, the previous store stays
    w.cbLoja->setCurrentIndex(item(w.cbLoja, QStringLiteral("04")));
    w.cbLojaChange();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 04"});
    EXPECT_EQ(w.cbLoja->currentIndex(), -1);
    EXPECT_EQ(w.edtCnpj->text(), QStringLiteral("11.222.333/0001-81"));
    w.cbLoja->setCurrentIndex(item(w.cbLoja, QStringLiteral("01")));
    w.cbLojaChange();
    EXPECT_EQ(w.edtRazao->text(), QStringLiteral("MATRIZ LTDA"));
    EXPECT_EQ(w.mmoCaminho->toPlainText(), QStringLiteral("/CERTS/MATRIZ.PFX"));
}

// The store's row that cannot be read: the plain notice in the window, the read logged, the connection dropped;
// the next choice reads it again.
TEST_F(DadosCliente, AStoreThatCannotBeRead)
{
    entra(QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("8416"), {QStringLiteral("01")});
    TfrmDadosCliente w(raiz(), meios());
    testsupport::mostra(w);
    w.cbLoja->setCurrentIndex(item(w.cbLoja, QStringLiteral("01")));
    exec(QStringLiteral("DELETE FROM erros"));
    dialogs.clear();
    semTabela(QStringLiteral("lojas"), [&] { w.cbLojaChange(); });
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title + QStringLiteral(" | ") + dialogs.shown()[0].text,
              QStringLiteral("Velquor | Erro de Conexão c/ Servidor/Internet"));
    EXPECT_EQ(dialogs.shown()[0].kind, ui::MsgKind::Plain);
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(chamada || ' / ' || erro, ';') FROM erros")),
              QStringLiteral("Erro Select frm_DadosCliente, Dados do cliente / relation \"lojas\" does not exist"));
    EXPECT_FALSE(dm.FDConnection1.connected());

    dialogs.clear();
    w.cbLojaChange();
    EXPECT_EQ(dialogs.shown().size(), 0);
    EXPECT_FALSE(w.edtRazao->text().isEmpty());
}

TEST(ResumoNF, FiveColumnsStayInViewWhenScrolledSideways)
{
    testsupport::SemBanco semBanco;
    TfrmResumoNF d(nullptr, semBanco.meios());
    d.StringGrid->setColCount(25);
    d.StringGrid->setRowCount(15);
    for (int c = 0; c < 25; ++c)
        d.StringGrid->setColWidth(c, 70);
    d.resize(600, 400);
    d.show();
    d.StringGrid->horizontalScrollBar()->setValue(d.StringGrid->horizontalScrollBar()->maximum());
    QTableView *fixas = d.colunasFixas();
    EXPECT_TRUE(fixas->isVisible());
    for (int c = 0; c < 25; ++c)
        EXPECT_EQ(fixas->isColumnHidden(c), c >= 5) << c;
    EXPECT_EQ(fixas->width(), 5 * 70);
    EXPECT_EQ(d.StringGrid->RowCount(), 15);
    d.close();
}
} // namespace
