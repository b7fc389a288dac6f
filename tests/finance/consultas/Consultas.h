#pragma once

#include "core/Data_Module1R.h"
#include "core/VarGlobais.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport
{
// The enquiries' fixture: stores 01 and 02 (the user may use both), suppliers and customers, two expense and one
// revenue category, card operators of four types, the account 0001/01234/00000012345 and a history code; the
// templates of the enquiries beside the program. Titles and movements are added by each suite.
class Consultas : public Logado
{
protected:
    // a window built as a test's member is handed the report module too
    Consultas() { usaRelatorios(relatorios); }

    QString visa, dinheiro, outros, alelo;

    Usuario usuarioLogado() const override
    {
        Usuario u = Logado::usuarioLogado();
        u.lojas = {QStringLiteral("01"), QStringLiteral("02")};
        return u;
    }

    void SetUp() override
    {
        Logado::SetUp();
        exec("UPDATE lojas SET fantasia = 'MATRIZ' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'FILIAL', 'FILIAL');"
             "INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, tipo_id) VALUES "
             "('11222333000181', ' ', 'ENERGIA PAULISTA SA', '2'), ('99888777000100', ' ', 'AGUA LTDA', '2'), "
             "('44555667000126', ' ', 'MERCADO BOM PRECO LTDA', '2'), ('00012345678909', ' ', 'MARIA DA SILVA', '1');"
             "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.01.01', 'ENERGIA ELETRICA'), "
             "('02.01.02', 'AGUA E ESGOTO');"
             "INSERT INTO receitas (id_receita, desc_rece) VALUES ('01.01.01', 'VENDAS A PRAZO');"
             "INSERT INTO bancos (id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta) VALUES "
             "('0001012340000001234', '0001', 'BANCO DO BRASIL', '01234', 'CENTRO', '00000012345');"
             "INSERT INTO bco_lanctos (id_lancto, desc_lancto) VALUES ('0020', 'DEPOSITO'), ('0030', 'TARIFA')");
        visa = operador("VISA CREDITO", "2");
        dinheiro = operador("DINHEIRO", "4");
        outros = operador("OUTROS MEIOS", "5");
        alelo = operador("ALELO", "3");
        entra(usuarioLogado()); // again, now that store 02 exists
        configuracao().versao = QStringLiteral("01.001.260");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        for (const char *nome :
             {"ConsultaContasPagar-4F.fr3", "ConsultaContasPagar-6.fr3", "ConsultaContasPagar-6P2A.fr3",
              "ConsultaContasPagar-6PA.fr3", "TitulosReceber.fr3", "TitulosReceberXLS.fr3", "TitulosReceberCli.fr3",
              "TitulosRecebCliXLS.fr3", "Extrato.fr3"})
            ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/" + nome,
                                    pasta.path() + "/Relatorios/" + nome));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }

    QString operador(const QString &desc, const QString &tipo)
    {
        return scalar(QStringLiteral("INSERT INTO cartoes (desc_cart, taxa, vencimento, tipo, cod_receita, id_loja_fk, "
                                     "tipo_cartao) VALUES ('%1', 0, 30, '1', '01.01.01', 1, '%2') RETURNING id_cartao")
                          .arg(desc, tipo));
    }

    // A title: type, document, number, installment, store, due date yymmdd, value, amount paid and its date, doc,
    // category, condition, origin and operator; answers its id.
    struct Titulo
    {
        QString tipo = QStringLiteral("P"), cnpj, nota, parcela = QStringLiteral("001");
        int loja = 1;
        QString vencto, valor, vlpago = QStringLiteral("0"), datpag = QStringLiteral(" "), doc = QStringLiteral(" "),
                               desp = QStringLiteral("02.01.01");
        int condicao = 1;
        QString origem = QStringLiteral("P"), cartao = QStringLiteral("0"), obs = QString();
    };
    QString titulo(const Titulo &t)
    {
        const QString id = scalar(
            QStringLiteral("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, doc, "
                           "datpag, vlpago, desp_rec, dat_alt, hora_alt, usuario, id_loja, origem_receita, id_cartao, "
                           "condicao) VALUES ('%1', '%2', '%3', '001', '%4', '%5', %6, ' ', ' ', ' ', '%7', '%8', %9, "
                           "'%10', '261201', '09:00:00', 'ANA', %11, '%12', %13, %14) RETURNING id_parc")
                .arg(t.tipo, t.cnpj, t.nota, t.parcela, t.vencto, t.valor, t.doc, t.datpag, t.vlpago)
                .arg(t.desp)
                .arg(t.loja)
                .arg(t.origem, t.cartao)
                .arg(t.condicao));
        if (!t.obs.isEmpty())
            exec(QStringLiteral("INSERT INTO parcelas_obs (id_parct, observacao) VALUES (%1, '%2')").arg(id, t.obs));
        return id;
    }

    // The bank statement window shown with the fixture's account and December 2026.
    template <class Extrato> static void contaEmDezembro(Extrato &w)
    {
        testsupport::mostra(w);
        w.edtBanco->setText("0001");
        w.edtAgencia->setText("01234");
        w.edtConta->setText("12345");
        w.dtpInicio->setDate(QDate(2026, 12, 1));
        w.dtpFinal->setDate(QDate(2026, 12, 31));
    }

    // The prepared report of the preview that the next action opens, as text lines.
    void textoDaPrevia(QString &texto)
    {
        dialogs.answerModal(
            [this, &texto](QDialog *)
            {
                const QString pdf = pasta.path() + "/saida.pdf";
                EXPECT_TRUE(relatorios.frxReport11.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
                if (!qEnvironmentVariableIsEmpty("VELQUOR_KEEP_PDF")) // to look at the page
                    QFile::copy(pdf, qEnvironmentVariable("VELQUOR_KEEP_PDF") + u'/' +
                                         QFileInfo(relatorios.frxReport11.fileName()).baseName() + ".pdf");
                QProcess p;
                p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
                EXPECT_TRUE(p.waitForFinished(30000));
                QStringList linhas;
                for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
                    if (!l.simplified().isEmpty())
                        linhas << l.simplified();
                texto = linhas.join(u'\n');
                return int(QDialog::Accepted);
            });
    }

    QTemporaryDir pasta;
    TDataModule1R relatorios;
};
} // namespace testsupport
