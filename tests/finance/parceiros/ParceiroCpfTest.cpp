// A customer or supplier registered by CPF (its 11 digits) as the windows that name a partner find it: opened by
// class name under the application-modal menu, the number typed zero-padded to 14 or masked, Enter pressed. The
// server functions and the database update keep the titles and expense notes under the registry's key.

#include "JanelaPeloMenu.h"

#include "finance/Registro.h"
#include "finance/consultas/frm_ConsTitulosReceber.h"
#include "finance/consultas/frm_ConsultaContasPagar.h"
#include "finance/pagamentos/frm_BaixaContasInd.h"
#include "finance/recebimentos/frm_BaixaRecebCli.h"
#include "finance/recebimentos/frm_TitulosReceber.h"
#include "finance/titulos/frm_ContasDiversos.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/Registro.h"
#include "purchasing/pedidos/frm_PedidosNovo.h"
#include "sales/Registro.h"
#include "sales/orcamentos/frm_Orcamento.h"
#include "stock/Registro.h"
#include "stock/avarias/frm_AvariasTrocasFornec.h"
#include "support/Cadastros.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace
{
const QString Cpf = QStringLiteral("52998224725");
const QString Nome = QStringLiteral("MARIA DA SILVA");

class ParceiroCpf : public testsupport::JanelaPeloMenu
{
protected:
    void SetUp() override
    {
        JanelaPeloMenu::SetUp();
        exec("INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, tip_icms, tipo_id, cd_despesa, cidade, "
             "estado, cep, cod_uf, cod_mun, crt, clifunc, tipcli) VALUES ('52998224725', '0', 'MARIA DA SILVA', '2', "
             "'1', '01.01.01', 'RIO DE JANEIRO', 'RJ', '20000000', '33', '04557', 2, 0, 0);"
             "INSERT INTO receitas (id_receita, desc_rece) VALUES ('01.01.01', 'VENDAS A PRAZO');"
             "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('01.01.01', 'SERVICOS')");
        finance::registraJanelas();
        sales::registraJanelas();
        stock::registraJanelas();
        purchasing::registraJanelas();
    }
    static void enter(QLineEdit *e) { QTest::keyClick(e, Qt::Key_Return); }

    const relogio::Fixo fixo{QDateTime(QDate(2026, 12, 15), QTime(10, 30))};
};

// Every reader, with the number as another window or file gives it: the partner is found, its name shown and
// nothing said of its registration.
TEST_F(ParceiroCpf, CadaJanelaAchaOParceiroPeloCpf)
{
    struct Caso
    {
        const char *classe;
        // opens the window, types the number, presses Enter; answers the name field
        std::function<QLineEdit *(const QString &)> digita;
        QStringList avisos; // what the window says of a partner it found
    };
    const auto campos = [](QLineEdit *numero, QLineEdit *nome, const QString &texto)
    {
        numero->setEnabled(true);
        numero->setText(texto);
        enter(numero);
        return nome;
    };
    const Caso casos[] = {
        {"TfrmTitulosReceber",
         [&](const QString &n)
         {
             auto *w = abre<TfrmTitulosReceber>("TfrmTitulosReceber");
             w->btnNovoClick();
             return campos(w->edtCNPJ, w->edtRazao, n);
         },
         {}},
        {"TfrmBaixaRecebCli",
         [&](const QString &n)
         {
             auto *w = abre<TfrmBaixaRecebCli>("TfrmBaixaRecebCli");
             w->edtCnpj->setText(n);
             w->edtCnpjEnter();
             return w->edtRazao;
         },
         {}},
        {"TfrmConsTitulosReceber",
         [&](const QString &n)
         {
             auto *w = abre<TfrmConsTitulosReceber>("TfrmConsTitulosReceber");
             return campos(w->edtCNPJ, w->edtRazao, n);
         },
         {}},
        {"TfrmContasDiversos",
         [&](const QString &n)
         {
             auto *w = abre<TfrmContasDiversos>("TfrmContasDiversos");
             w->btnIncluirClick();
             return campos(w->edt_CnpjFab, w->edt_RazaoFab, n);
         },
         {}},
        {"TfrmConsultaContasPagar",
         [&](const QString &n)
         {
             auto *w = abre<TfrmConsultaContasPagar>("TfrmConsultaContasPagar");
             return campos(w->edt_CnpjFab, w->edt_RazaoFab, n);
         },
         {}},
        {"TfrmBaixaContasInd",
         [&](const QString &n)
         {
             auto *w = abre<TfrmBaixaContasInd>("TfrmBaixaContasInd");
             w->titulo.edtCnpj->setText(n);
             w->edtCnpjEnter();
             return w->titulo.edtRazao;
         },
         {}},
        {"TfrmOrcamento",
         [&](const QString &n)
         {
             auto *w = abre<TfrmOrcamento>("TfrmOrcamento");
             return campos(w->entrada->edt_CnpjFab, w->entrada->edt_RazaoFab, n);
         },
         {}},
        {"TfrmAvariasTrocasFornec",
         [&](const QString &n)
         {
             auto *w = abre<TfrmAvariasTrocasFornec>("TfrmAvariasTrocasFornec");
             return campos(w->edtCNPJForn, w->edtFornecedor, n);
         },
         {}},
        {"TfrmPedidosNovo",
         [&](const QString &n)
         {
             auto *w = abre<TfrmPedidosNovo>("TfrmPedidosNovo");
             w->edt_Cnpj->setText(n);
             w->ChecaFornecedor(true);
             return w->edt_Razao;
         },
         {"Cuidado: Empresa fora do Estado. Crédito Reduzido"}},
    };
    for (const QString &numero : {QStringLiteral("00052998224725"), QStringLiteral("529.982.247-25")})
        for (const Caso &c : casos)
        {
            SCOPED_TRACE(std::string(c.classe) + " " + numero.toStdString());
            dialogs.clear();
            QLineEdit *nome = c.digita(numero);
            ASSERT_NE(nome, nullptr);
            EXPECT_EQ(nome->text(), Nome);
            EXPECT_EQ(dialogs.messages(), c.avisos);
            if (QWidget *w = forms::findOpenWindow(QString::fromLatin1(c.classe)))
                w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}

// The hand-typed receivable and the expense note of a CPF partner are stored under its 11 digits, whatever form
// the number came in; a number registered nowhere is refused under the form the registry would keep it.
TEST_F(ParceiroCpf, TitulosENotasGuardamAChaveDoCadastro)
{
    const auto titulo = [this](const QString &cnpj, const QString &nota)
    {
        return scalar(QStringLiteral("SELECT ins_titreceber_001('R', '%1', '%2', '001', '001', '261220', 10, '', '', "
                                     "'', '', '', 0, '01.01.01', '261215', '10:00:00', 'ANA', 1, 'T', 0, 'x')")
                          .arg(cnpj, nota));
    };
    EXPECT_EQ(titulo("00052998224725", "000000001"), "OK");
    EXPECT_EQ(titulo("529.982.247-25", "000000002"), "OK");
    EXPECT_EQ(titulo("52998224725", "000000001"), "Título já Cadastrado: 52998224725000000001001001");
    EXPECT_EQ(titulo("00039053344705", "000000003"), "Fornecedor/Cliente não cadastrado: 00039053344705");
    EXPECT_EQ(scalar("SELECT string_agg(DISTINCT cnpj, ',') FROM parcelas"), Cpf);

    const QString parcela = QStringLiteral("P|00052998224725|000000077|001|001|261230|100.00| | | | | |0|01.01.01|"
                                           "261215|10:00:00|ANA|01|1");
    EXPECT_EQ(scalar(QStringLiteral("SELECT ins_notacontas_001('00052998224725000000077001', '01', "
                                    "'00052998224725', '000000077', '001', '261201', '261201', '261215', '10:00:00', "
                                    "'1', '100.00', 'obs', '%1')")
                         .arg(parcela)),
              "OK");
    EXPECT_EQ(scalar("SELECT id_nf || '|' || cnpj FROM notacontas"), "52998224725000000077001|52998224725");
    EXPECT_EQ(scalar("SELECT cnpj FROM parcelas WHERE tipo = 'P'"), Cpf);
}

// A database of an older version: the rows it kept with the CPF zero-padded to 14 take the registry's key; the
// no-partner key and numbers registered nowhere stay as they were.
TEST_F(ParceiroCpf, AtualizacaoDoBancoReescreveAsChavesAntigas)
{
    exec(testsupport::semChavesDeReferencia());
    exec("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela) VALUES ('P', '00039053344705', '000000012', '001', "
         "'001'), ('R', '00000000000000', '000000011', '001', '001'), ('R', '00052998224725', '000000010', '001', "
         "'001');"
         "INSERT INTO notacontas (id_nf, cnpj, nota, serie) VALUES ('00052998224725000000099001', '00052998224725', "
         "'000000099', '001');"
         "INSERT INTO orca (id_loja, cnpj_cli) VALUES (1, '00052998224725');"
         "INSERT INTO avariastrocasfornec (id_fornecclientes_fk) VALUES ('00052998224725');"
         "INSERT INTO pedidos (cnpj_forn) VALUES ('00052998224725')");
    QFile f(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../db/update/10_chave_parceiro.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString update = QString::fromUtf8(f.readAll());
    for (int vez = 0; vez < 2; ++vez)
    {
        exec(update);
        EXPECT_EQ(scalar("SELECT string_agg(cnpj, ',' ORDER BY nota) FROM parcelas"),
                  "52998224725,00000000000000,00039053344705");
        EXPECT_EQ(scalar("SELECT id_nf || '|' || cnpj FROM notacontas"), "52998224725000000099001|52998224725");
        EXPECT_EQ(scalar("SELECT cnpj_cli FROM orca"), Cpf);
        EXPECT_EQ(scalar("SELECT id_fornecclientes_fk FROM avariastrocasfornec"), Cpf);
        EXPECT_EQ(scalar("SELECT cnpj_forn FROM pedidos"), Cpf);
    }
    // and the receivables list shows the customer's number and name again
    auto *w = abre<TfrmTitulosReceber>("TfrmTitulosReceber");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->StringGrid->Cells(1, 1), "529.982.247-25");
    EXPECT_EQ(w->StringGrid->Cells(2, 1), Nome);
}
} // namespace
