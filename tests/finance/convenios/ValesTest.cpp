#include "finance/convenios/frm_BaixaVales.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "finance/convenios/RegistroConvenios.h"
#include "finance/convenios/frm_ConsVale.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "support/Logado.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// A customer with a limit of 500,00 and sixteen vouchers from October to December 2026: the first two paid,
// vouchers 15 and 16 worth 12,50 and 3,00, every other one 10,00. The pending debt is 135,50.
class Vales : public testsupport::Logado
{
protected:
    static inline const QString Cpf = QStringLiteral("12345678909");

    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO fornecclientes (id_cnpj, razaosocial, limite, consumido) VALUES "
             "('12345678909', 'MARIA DAS DORES', 500, 0), ('98765432100', 'SEM VALES', 300, 0)");
        QStringList linhas;
        for (int i = 1; i <= 16; ++i)
        {
            const int mes = i <= 5 ? 10 : i <= 10 ? 11 : 12;
            const QString valor = i == 15 ? "12.50" : i == 16 ? "3.00" : "10.00";
            linhas << QStringLiteral("(%1, '12345678909', '26%2%3', '10:%3:00', '002', %4, %5, 100, 'CAIXA %1', "
                                     "'NFCE%1')")
                          .arg(i)
                          .arg(mes)
                          .arg(i + 1, 2, 10, QChar(u'0'))
                          .arg(valor, i <= 2 ? valor : "0");
        }
        exec("INSERT INTO cupomfuncionario (id_cupfunc, cpfcnpj, datac, hora, pdv, valor, vlpago, saldo, operadora, "
             "nfce) VALUES " + linhas.join(u','));
    }

    std::unique_ptr<TfrmConsVale> abre(const QString &consumido = QStringLiteral("0,00"))
    {
        auto w = std::make_unique<TfrmConsVale>(raiz(), meios());
        const Money consumo = TFuncGerais::moneyOf(consumido);
        w->defineComprador({QStringLiteral("MARIA DAS DORES"), Cpf, Money(500), Money(500) - consumo, consumo,
                            QStringLiteral("500,00"), QString()});
        return w;
    }

    QStringList grade(const StringGrid &g, int colunas)
    {
        QStringList out;
        for (int r = 1; r < g.RowCount(); ++r)
            if (!g.Cells(0, r).isEmpty())
                out << g.Rows(r).mid(0, colunas).join(u'|');
        return out;
    }

    QString consumido() { return scalar("SELECT consumido::numeric(18,2) FROM fornecclientes WHERE id_cnpj = '" + Cpf + "'"); }
    QString pendentes() { return scalar("SELECT string_agg(id_cupfunc::text, ',' ORDER BY id_cupfunc) FROM cupomfuncionario WHERE vlpago = 0"); }
};

TEST_F(Vales, ExtratoDesdeUmaDataListaTodosEGravaADividaSoQuandoMuda)
{
    auto w = abre();
    EXPECT_EQ(w->windowTitle(), "Consulta Vales");
    w->edt_Data->setText("011126"); // typed without Enter
    w->Btc1Click();
    EXPECT_EQ(w->edt_Data->text(), "01/11/2026");
    const QStringList linhas = grade(*w->StringGrid1, 8);
    ASSERT_EQ(linhas.size(), 11); // more than the nine rows the grid starts with
    EXPECT_EQ(linhas.first(), "07/11/26|10:07:00|002|10,00|0,00|100,00|CAIXA 6|NFCE6");
    EXPECT_EQ(linhas.last(), "17/12/26|10:17:00|002|3,00|0,00|100,00|CAIXA 16|NFCE16");
    // the debt counts every date: fourteen pending vouchers
    EXPECT_EQ(consumido(), "135.50");
    EXPECT_EQ(w->escolhida()->consumo, Money::fromString("135.50").value());
    EXPECT_EQ(w->escolhida()->saldo, Money::fromString("364.50").value());
    EXPECT_EQ(w->edtSaldo->text(), "364,50");
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // the same debt again writes nothing
    const QString versao = scalar("SELECT xmin::text FROM fornecclientes WHERE id_cnpj = '" + Cpf + "'");
    w->Btc1Click();
    EXPECT_EQ(scalar("SELECT xmin::text FROM fornecclientes WHERE id_cnpj = '" + Cpf + "'"), versao);

    // an empty date lists every voucher
    w->edt_Data->clear();
    w->Btc1Click();
    EXPECT_EQ(grade(*w->StringGrid1, 1).size(), 16);
}

// Opened as the partner registry opens it, by class name: it takes the buyer the registry shows and hands back the
// debt it worked out, which the registry shows.
TEST_F(Vales, CadastroAbrePeloNomeETomaADividaDeVolta)
{
    finance::registraConvenios();
    EXPECT_TRUE(forms::findClass("TfrmConveniosCons"));
    TfrmFornecCli cadastro(raiz(), meios());
    cadastro.edtRazaoSocial->setText("MARIA DAS DORES");
    cadastro.edtCnpjCpf->setText("123.456.789-09");
    cadastro.edtLimite->setText("500,00");
    cadastro.edtSaldo->setText("500,00");
    cadastro.edtConsumido->setText("0,00");
    QStringList recebido;
    dialogs.answerModal(
        [&recebido](QDialog *d)
        {
            auto *w = static_cast<TfrmConsVale *>(d);
            recebido = {w->lblFuncionario->text(), w->pCpf_Funcionario, w->edtLimite->text(), w->edtSaldo->text(),
                        w->pLimite_Funcionario.toString(2), w->pSaldo_Funcionario.toString(2),
                        w->pConsumo_Funcionario.toString(2)};
            w->Btc1Click();
            return 0;
        });
    cadastro.btnValesClick();
    EXPECT_EQ(recebido, (QStringList{"MARIA DAS DORES", Cpf, "500,00", "500,00", "500.00", "500.00", "0.00"}));
    EXPECT_EQ(cadastro.edtSaldo->text(), "364,50");
    EXPECT_EQ(cadastro.edtConsumido->text(), "135,50");
    EXPECT_EQ(consumido(), "135.50");
}

TEST_F(Vales, SemMovimentoNaoTocaNaDivida)
{
    auto w = abre();
    w->edt_Data->setText("01/01/27");
    w->Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontramos Movimento"});
    EXPECT_EQ(consumido(), "0.00");
    EXPECT_EQ(w->edtSaldo->text(), "");

    exec("UPDATE cupomfuncionario SET vlpago = valor");
    dialogs.clear();
    w->ColorButton1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontramos Movimento Pendente"});
}

TEST_F(Vales, BaixaDosVales15e16PagaAmbosERegistra)
{
    auto w = abre("135,50");
    w->edt_Data->setText("01/12/26"); // the settlement lists pending vouchers of every date
    QString tripa;
    QStringList listados;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *b = qobject_cast<TfrmBaixaVales *>(d);
            listados = grade(*b->StringGrid, 1);
            EXPECT_EQ(b->lblFuncionario->text(), "MARIA DAS DORES");
            EXPECT_EQ(b->edtSaldo->text(), "364,50");
            EXPECT_EQ(b->StringGrid->Cells(9, 13), "15");
            b->StringGridCellClick(8, 13);
            b->StringGrid->setCol(8);
            b->StringGrid->setRow(14);
            b->StringGridKeyDown(Qt::Key_Space);
            EXPECT_EQ(b->edtTotal->text(), "15,50");
            EXPECT_EQ(b->edtSaldo->text(), "380,00");
            tripa = b->GeraTripa();
            dialogs.answerYes(); // "Podemos Baixar os Vales Selecionados ?"
            b->Btc2Click();
            return 0;
        });
    w->ColorButton1Click();
    EXPECT_EQ(listados.size(), 14);
    EXPECT_EQ(tripa, "15|12.50|16|3.00");
    EXPECT_EQ(dialogs.messages(), QStringList{"Baixados"});
    EXPECT_EQ(dialogs.lastTitle(), "Vales");
    EXPECT_EQ(pendentes(), "3,4,5,6,7,8,9,10,11,12,13,14");
    EXPECT_EQ(consumido(), "120.00");
    EXPECT_EQ(w->edtSaldo->text(), "380,00");
    EXPECT_EQ(w->pSaldo_Funcionario, Money(380));
    EXPECT_EQ(w->pConsumo_Funcionario, Money(120));
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', tabela, campo, usuario, operacao, codigo, de_para), ';' "
                     "ORDER BY codigo) FROM log_alteracoes"),
              "CupomFuncionario|vlpago|ADMINISTRADOR|A|15|0 -> 12.50;CupomFuncionario|vlpago|ADMINISTRADOR|A|16|0 -> 3.00");
}

TEST_F(Vales, ValeBaixadoPorOutraSessaoRecusaTodos)
{
    TfrmBaixaVales b({.cpf = Cpf,
                      .limite = Money(500),
                      .saldo = Money::fromString("364.50").value(),
                      .pendentes = vales::doComprador(dm, Cpf, {}, true)},
                     raiz(), meios());
    b.MarcaDesmarca("Marca");
    EXPECT_EQ(b.edtTotal->text(), "135,50");
    b.MarcaDesmarca("Desmarca");
    EXPECT_EQ(b.edtTotal->text(), "0,00");
    EXPECT_EQ(b.edtSaldo->text(), "364,50");

    // none marked: said, and nothing called
    dialogs.answerYes();
    b.Btc2Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Nenhum Vale Selecionado"});

    b.StringGridCellClick(8, 13);
    b.StringGridCellClick(8, 14);
    b.StringGridCellClick(7, 12); // not the mark column
    EXPECT_EQ(b.GeraTripa(), "15|12.50|16|3.00");
    exec("UPDATE cupomfuncionario SET vlpago = valor WHERE id_cupfunc = 16");
    dialogs.clear();
    dialogs.answerYes();
    b.Btc2Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Vale já baixado: 16"});
    EXPECT_EQ(scalar("SELECT vlpago::numeric(18,2) FROM cupomfuncionario WHERE id_cupfunc = 15"), "0.00");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");

    // the database out of reach before the call: said so, nothing written
    dm.Desconecta();
    const QString senha = dm.Public_Pass;
    dm.Public_Pass = "errada";
    dm.Parametriza();
    dialogs.clear();
    dialogs.answerYes();
    b.Btc2Click();
    // the error log cannot be written either, so the connection message may come again after ours
    QStringList vistos;
    for (const auto &m : dialogs.shown())
        vistos << m.title + " | " + m.text;
    EXPECT_TRUE(vistos.contains("Erro Gravando Tabela  | Problemas na Gravação, Cheque Internet/Firewall, por Favor"))
        << vistos.join('\n').toStdString();
    EXPECT_FALSE(dialogs.messages().contains("Baixados"));
    dm.Public_Pass = senha;
    dm.Parametriza();
    EXPECT_EQ(scalar("SELECT vlpago::numeric(18,2) FROM cupomfuncionario WHERE id_cupfunc = 15"), "0.00");
}

TEST_F(Vales, FuncaoRecusaListaMalFormadaInteira)
{
    const struct
    {
        const char *tripa, *resposta;
    } casos[] = {
        {"15|12.50|99|3.00", "Vale não encontrado: 99"},
        {"15|12.50|16", "Texto dos vales: 3 campos, que não é múltiplo de 2"},
        {"15|12.50|16|3,00", "Valor inválido do vale 16: \"3,00\""},
        {"15|12.50|16|4.00", "Valor do vale 16 difere: 4.00"},
        {"15|12.50|15|12.50", "Vale repetido: 15"},
        {"x|12.50", "Vale inválido: \"x\""},
        {"1|10.00", "Vale já baixado: 1"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(scalar(QStringLiteral("SELECT ins_baixavale_001('261215', 'ANA', '%1')").arg(c.tripa)),
                  c.resposta)
            << c.tripa;
    EXPECT_EQ(pendentes(), "3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    EXPECT_EQ(scalar("SELECT ins_baixavale_001('261215', 'ANA', '3|10.00')"), "OK 1");
}
} // namespace
