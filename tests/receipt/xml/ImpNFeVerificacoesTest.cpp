#include "ImpNFe.h"

#include "platform/sys/Relogio.h"
#include "support/FalhasBanco.h"

#include <QLabel>

using testsupport::ItemXml;

namespace
{
class ImpNFeVerificacoes : public testsupport::ImpNFe
{
};

const QString Prossegue = QStringLiteral("Prossegue com a Importação ? | Confirmação");

// Each refusal stops the import with its own texts, in the order the checks run.
TEST_F(ImpNFeVerificacoes, EachCheckStopsTheImportWithItsTexts)
{
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        QList<bool> respostas;
        QStringList esperadas;
    };
    const QList<Caso> casos = {
        {"incoming note",
         [this] { grava(nota({ItemXml{}}, {{"<tpNF>1</tpNF>", "<tpNF>0</tpNF>"}})); },
         {},
         {"Tipo de Nota definido c/Entrada no Fornecedor | cTpNf é 1, Nota Entrada",
          "Procedimento Cancelado | Importação XML"}},
        {"supplier refused",
         [this]
         {
             exec("DELETE FROM fornec_codigos; DELETE FROM fornecclientes");
             grava(nota());
         },
         {false},
         {"CUIDADO: Fornecedor não Cadastrado | Cnpj Fornecedor",
          "Efetua Cadastramento Automático ? | Confirmação",
          "Cadastre então o Fornecedor, por gentileza | Importação XML NFe"}},
        {"proceed refused", [this] { grava(nota()); }, {false}, {Prossegue}},
        {"recorded for another store",
         [this]
         {
             exec("INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, dtdg) VALUES "
                    "('12345678000195000000456001', '0', '02', '12345678000195', '000000456', '001', '261205')");
             grava(nota());
         },
         {true},
         {Prossegue, "Nota Fiscal já Cadastrada em 05/12/2026 | Acesso ao Banco Notas",
          "CUIDADO: Nota já Cadastrada | Importação XMl de Entrada"}},
        {"other destination",
         [this]
         { grava(nota({ItemXml{}}, {{"<CNPJ>11222333000181</CNPJ>", "<CNPJ>98765432000198</CNPJ>"}})); },
         {true},
         {Prossegue, "ATENÇÃO: Essa nota não é destina da Loja. Dest.: 98765432000198 | ERP Velquor"}},
        {"store without CNPJ",
         [this]
         {
             exec("UPDATE lojas SET cnpj = '' WHERE id_loja = 1");
             grava(nota());
         },
         {true},
         {Prossegue, "ATENÇÃO: Essa nota não é destina da Loja. Dest.: 11222333000181 | ERP Velquor"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM nota; UPDATE lojas SET cnpj = '11222333000181' WHERE id_loja = 1");
        exec("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('12345678000195', 'DISTRIBUIDORA') "
             "ON CONFLICT DO NOTHING");
        dialogs.clear();
        c.prepara();
        for (bool r : c.respostas)
            r ? dialogs.answerYes() : dialogs.answerNo();
        auto w = abre();
        w->edtChaveNFe->setText(Chave);
        w->img2Click();
        EXPECT_EQ(mensagens(), c.esperadas);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        // every check leaves the window open for another try
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->cmb_Loja->isEnabled());
    }
}

// The test for a note already stored that cannot read says so and stops the import: a failed read is no "not
// stored yet".
TEST_F(ImpNFeVerificacoes, ANoteTestThatCannotReadStopsTheImport)
{
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('12345678000195', 'DISTRIBUIDORA') "
         "ON CONFLICT DO NOTHING");
    grava(nota());
    dialogs.clear();
    dialogs.answerYes(); // "Prossegue com a Importação ?"
    auto w = abre();
    w->edtChaveNFe->setText(Chave);
    semTabela("nota", [&] { w->img2Click(); });
    const QStringList t = mensagens();
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t.first(), Prossegue);
    EXPECT_EQ(t.last(), "Erro de Conexão c/Banco Nota Cheque a Internet/Firewall, por Favor | Erro Lendo Tabela")
        << t.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(scalar("SELECT count(*) FROM nota"), "0");
}

TEST_F(ImpNFeVerificacoes, StoreRightFileAndKeyAreCheckedBeforeTheNote)
{
    auto w = abre(1);
    EXPECT_EQ(w->pLoja, u"02");
    w->edtChaveNFe->setText(Chave);
    w->img2Click();
    EXPECT_EQ(mensagens(), QStringList{"Usuário sem Permissão para Acessar a Loja 02 | Seleção de Loja"});

    dialogs.clear();
    w->cmb_Loja->setCurrentIndex(0);
    w->img2Click();
    const QString pasta = home.path() + QStringLiteral("/XML/");
    EXPECT_EQ(mensagens(), QStringList{"Não achei o XML na pasta " + pasta + " | ERP Velquor"});
    EXPECT_EQ(w->lblBuscaPadrao->text(), QStringLiteral("Busca Padrão em: ") + pasta);

    // 44 characters that are not 44 digits never become part of a file name
    dialogs.clear();
    grava(nota(), QStringLiteral("..%2F") + Chave.left(39) + QStringLiteral(".xml"));
    w->edtChaveNFe->setText(QStringLiteral("../") + Chave.left(41));
    w->img2Click();
    EXPECT_EQ(mensagens(), QStringList{"Não achei o XML na pasta " + pasta + " | ERP Velquor"});

    for (const QByteArray &conteudo : {QByteArray("<NFe><infNFe>"), QByteArray("<outro>nada</outro>")})
    {
        // negatives on purpose: no note at all
        EXPECT_NE(testsupport::recusasNFe(QString::fromUtf8(conteudo)), QStringList());
        dialogs.clear();
        testfiles::writeBytes(pasta + Chave + QStringLiteral(".xml"), conteudo);
        w->edtChaveNFe->setText(Chave);
        w->img2Click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Arquivo NFe Inválido"));
        EXPECT_EQ(dialogs.shown()[0].kind, ui::MsgKind::Plain);
    }
    EXPECT_EQ(scalar("SELECT count(*) || ' ' || min(chamada) FROM erros"), QStringLiteral("2 Erro Load XML, ImpNFe"));
}

TEST_F(ImpNFeVerificacoes, KeySearchIgnoresLetterCaseAndAnEmptyFolderFileCountsAsMissing)
{
    testfiles::writeBytes(home.path() + QStringLiteral("/ParDirBusca.Txt"), QByteArray());
    grava(nota({ItemXml{}}, {{"<tpNF>1</tpNF>", "<tpNF>0</tpNF>"}}), QStringLiteral("NFE-") + Chave +
                                                                    QStringLiteral(".XML"));
    auto w = abre();
    // the folder shown is the folder searched
    EXPECT_EQ(w->lblBuscaPadrao->text(), QStringLiteral("Busca Padrão em: ") + home.path() + QStringLiteral("/XML/"));
    w->edtChaveNFe->setText(Chave);
    w->img2Click();
    EXPECT_EQ(mensagens().value(0), QStringLiteral("Tipo de Nota definido c/Entrada no Fornecedor | cTpNf é 1, Nota Entrada"));
    EXPECT_EQ(w->Public_ArquivoXML1, home.path() + QStringLiteral("/XML/NFE-") + Chave + QStringLiteral(".XML"));

    // a folder file's first line is the folder exactly
    QTemporaryDir outra;
    testfiles::writeBytes(home.path() + QStringLiteral("/ParDirBusca.Txt"), (outra.path() + "/\n").toUtf8());
    dialogs.clear();
    w->img2Click();
    EXPECT_EQ(mensagens(), QStringList{"Não achei o XML na pasta " + outra.path() + "/ | ERP Velquor"});
    EXPECT_EQ(w->lblBuscaPadrao->text(), QStringLiteral("Busca Padrão em: ") + outra.path() + u'/');

    // the file dialog opens that same folder
    dialogs.clear();
    dialogs.answerFile(QString());
    w->edtChaveNFe->clear();
    w->img2Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, outra.path() + u'/');
}

TEST_F(ImpNFeVerificacoes, APickedFileRewritesTheFolderFileAndLocksTheStore)
{
    QTemporaryDir outra;
    const QString arquivo = outra.path() + QStringLiteral("/nota.xml");
    const QString xml = nota({ItemXml{}}, {{"<tpNF>1</tpNF>", "<tpNF>0</tpNF>"}});
    EXPECT_EQ(testsupport::recusasNFe(xml), QStringList());
    testfiles::writeBytes(arquivo, xml.toUtf8());
    dialogs.answerFile(arquivo);
    dialogs.answerYes();
    auto w = abre();
    w->img2Click();
    ASSERT_GE(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].what, ui::ScriptedDialogs::Shown::FilePicker);
    // titled for what it opens: the supplier's NF-e
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Selecione o XML da NF-e do Fornecedor"));
    EXPECT_EQ(dialogs.shown()[0].text, home.path() + QStringLiteral("/XML/"));
    EXPECT_EQ(testfiles::readBytes(home.path() + QStringLiteral("/ParDirBusca.Txt")), (outra.path() + "/\n").toUtf8());
    EXPECT_EQ(mensagens(), (QStringList{"Confirma Importação do XML ? | Confirmação",
                                        "Tipo de Nota definido c/Entrada no Fornecedor | cTpNf é 1, Nota Entrada",
                                        "Procedimento Cancelado | Importação XML"}));
    EXPECT_FALSE(w->cmb_Loja->isEnabled());
    EXPECT_EQ(w->edt_Cnpj->text(), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(w->edt_Razao->text(), QStringLiteral("DISTRIBUIDORA EXEMPLO DE ALIMENTOS E BEBIDAS DO VALE LTDA"));
    EXPECT_EQ(w->edt_endereco->text(), QStringLiteral("RUA DAS INDUSTRIAS 1500, GALPAO 3 DISTRITO INDUSTRIAL"));
    EXPECT_EQ(w->edt_Emissao->text(), QStringLiteral("10/12/2026"));
    EXPECT_EQ(w->edt_TotalNota->text(), QStringLiteral("115,00"));
    EXPECT_EQ(w->edt_InfAdic->text(), QStringLiteral("VENDA DE MERCADORIA"));
    EXPECT_EQ(w->lbl_Regime->text(), QStringLiteral("Regime: Lucro Real"));
}

TEST_F(ImpNFeVerificacoes, AnUnknownSupplierIsRegisteredFromTheNote)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    exec("DELETE FROM fornec_codigos; DELETE FROM fornecclientes");
    dialogs.answerYes();  // register
    dialogs.answerNo();   // and stop there
    auto w = importa(nota());
    EXPECT_EQ(mensagens(), (QStringList{"CUIDADO: Fornecedor não Cadastrado | Cnpj Fornecedor",
                                        "Efetua Cadastramento Automático ? | Confirmação", Prossegue}));
    EXPECT_EQ(scalar("SELECT concat_ws('|', id_cnpj, inscricao, razaosocial, fantasia, contato, tip_icms, email, "
                     "endereco, numero, complemento, bairro, cidade, estado, cep, cod_uf, cod_mun, fones, observacoes, "
                     "pr1, pr5, cc_cr_efe, cc_db_aqui, cd_despesa, tipo_id, data_cad, data_alt, crt) "
                     "FROM fornecclientes"),
              QStringLiteral("12345678000195|244123457116|DISTRIBUIDORA EXEMPLO DE ALIMENTOS E BEBIDAS |"
                             "DISTRIBUIDORA EXEMPLO| |1| |RUA DAS INDUSTRIAS|1500|GALPAO 3|DISTRITO INDUSTRIAL|"
                             "CAMPINAS|SP|1310100|35|09502|1932325566|"
                             "Cadastrado p/XML,informe Contato,Email,Despesa,etc||||||0|2026-12-31|2026-12-31|2"));
}

TEST_F(ImpNFeVerificacoes, ASupplierKnownByItsCpfIsMaskedAsOne)
{
    exec("DELETE FROM fornec_codigos; DELETE FROM fornecclientes");
    dialogs.answerYes();
    dialogs.answerNo();
    auto w = importa(nota({ItemXml{}}, {{"<CNPJ>12345678000195</CNPJ>", "<CPF>52998224725</CPF>"},
                                        {"<CRT>3</CRT>", "<CRT>1</CRT>"}}));
    EXPECT_EQ(w->edt_Cnpj->text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(w->lbl_Regime->text(), QStringLiteral("Regime: Simples"));
    EXPECT_EQ(scalar("SELECT id_cnpj || ' ' || tipo_id || ' ' || crt FROM fornecclientes"),
              QStringLiteral("52998224725 1 0")); // the registry window's one key for a person
}

TEST_F(ImpNFeVerificacoes, APunctuatedStoreCnpjStillMatchesTheNotesDigits)
{
    exec("UPDATE lojas SET cnpj = '11.222.333/0001-81' WHERE id_loja = 1");
    dialogs.answerYes();
    QList<QStringList> linhas;
    capturaConferencia(linhas);
    auto w = importa(nota());
    EXPECT_EQ(mensagens(), QStringList{Prossegue});
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ImpNFeVerificacoes, AChainOfOneStoreChoosesItAtShowAndAnOrderIsNamed)
{
    sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP | Regime: 3")};
    auto w = std::make_unique<TfrmImpNFe>(raiz(), meios());
    w->Public_Pedidos = true;
    w->Public_NumPedido = QStringLiteral("4711");
    w->show();
    EXPECT_EQ(w->pLoja, u"01");
    EXPECT_EQ(w->cmb_Loja->currentText(), QStringLiteral("01-LOJA 01 | SP | Regime: 3"));
    EXPECT_EQ(w->lblPedido->text(), QStringLiteral("Entrada NFe via XML - RNF001 - Importando Pedido Nº 4711"));
    EXPECT_TRUE(w->Public_Pedidos);
}

// The supplier's and the note's look-ups with the server out of reach: the module's notice, then the window's;
// both stop the import (a note that could not be looked up counts as stored).
TEST_F(ImpNFeVerificacoes, ServerOutOfReachStopsTheLookUps)
{
    auto w = abre();
    const QString parametros = QStringLiteral("Parâmetros de conexão com o Banco de Dados incorretos. | Velquor");
    const QString lendo = QStringLiteral("Erro de Conexão c/ Banco, Cheque a Internet | Erro Lendo Tabela");
    struct Caso
    {
        const char *nome;
        std::function<bool()> passo;
        bool resposta;
    };
    const Caso casos[] = {
        {"o fornecedor", [&] { return w->Testa_Cnpj(QStringLiteral("12345678000195")); }, false},
        {"a nota", [&] { return w->TestaNota(QStringLiteral("12345678000195"), QStringLiteral("456"), QStringLiteral("1")); },
         true},
    };
    const db::ConnectionParams certo = dm.FDConnection1.params();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        testsupport::semServidor(dm.FDConnection1);
        dialogs.clear();
        EXPECT_EQ(c.passo(), c.resposta);
        EXPECT_EQ(mensagens(), (QStringList{parametros, lendo}));
        dm.FDConnection1.setParams(certo);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), QStringLiteral("0"));
}
} // namespace
