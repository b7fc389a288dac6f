// The product read into the item edits and its packed record; the recipient read.

#include "ItensTeste.h"
#include "core/FuncoesGerais.h"

namespace
{
class Produto : public ItensTeste
{
protected:
    void SetUp() override
    {
        ItensTeste::SetUp();
        exec(QStringLiteral(
            "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms, mod_bc) VALUES "
            "(1, 'TRIBUTADO', 18, '00', 0, 2, 1, 3), (2, 'ST', 0, '60', 0, 0, 0, 3), (3, 'ST 10', 18, '10', 0, 0, 1, 3), "
            "(4, 'RED ST', 12, '70', 10, 0, 1, 3), (5, 'PROPRIO', 0, 'EX', 0, 1, 1, 3);"
            "INSERT INTO ibs_cbs (id_ibs_cbs, cst_ibs_cbs, class_ibs_cbs, pcbs, pibs_mun, pis) VALUES "
            "(1, '000', '000001', 0.9, 0.1, 1.65);"));
    }
    // Product `id` with profile `perfil`, kept by store 1 at sale price 10 and cost 6.5.
    void produto(int id, int perfil, const QString &extras = {})
    {
        exec(QStringLiteral("INSERT INTO produtos (id_produto, descricao, controla_estoq, venda_padrao, ncm, cest, origem, "
                            "perfil_fiscal, benef_fiscal, cfop, mod_bcst, icms, red_icms, icms_st, red_st, mva, fecp, "
                            "cst_piscofins, cst_ipi, ipi, mod_bc, cst_30_90, id_cbsibs) VALUES "
                            "(%1, 'PRODUTO %1', 'S', 10, '10063021', '1700100', 0, %2, 'SP000001', '5102', 4, 12, 5, "
                            "18, 0, 40, 2, 0, 3, 0, 3, '10', 1)")
                 .arg(id)
                 .arg(perfil));
        exec(QStringLiteral("INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, custunit) VALUES "
                            "('%1-1', %1, 1, 10, 6.5)")
                 .arg(id));
        if (!extras.isEmpty())
            exec(extras);
    }
    QString le(const QString &id)
    {
        QString r;
        janela->LeProduto(id, QStringLiteral("1"), r, janela->Public_Regime_Loja, QStringLiteral("SP"));
        return r;
    }
};

TEST_F(Produto, LeituraPorTipoERegime)
{
    produto(1, 1);
    produto(2, 2);
    produto(3, 3);
    produto(4, 4);
    struct Caso
    {
        const char *nome;
        QString tipo, regime, uf;
        int id;
        bool desmembra;
        Edits esperado;
        int pisCofins;
    };
    const Caso casos[] = {
        {"Simples, venda, CST 60", "V", "1", "SP", 2, false, {{&TBaseNFe::edt_Cst, "500"}, {&TBaseNFe::edt_Cfop, "5405"}}, 8},
        {"Simples, venda, CST 60, outro estado", "V", "1", "RJ", 2, false, {{&TBaseNFe::edt_Cfop, "6405"}}, 8},
        {"Simples, venda, CST 00, antes do desmembramento",
         "V", "1", "SP", 1, false,
         {{&TBaseNFe::edt_Cst, "102"}, {&TBaseNFe::edt_Cfop, "5102"}, {&TBaseNFe::edt_PerIcms, "18"},
          {&TBaseNFe::edt_FecpIcms, "0"}},
         8},
        {"Simples, venda, CST 00, depois do desmembramento", "V", "1", "SP", 1, true, {}, 0},
        {"transferência CST 10",
         "T", "3", "RJ", 3, false,
         {{&TBaseNFe::edt_Cfop, "5409"}, {&TBaseNFe::edt_CustUnit, "6,5"}, {&TBaseNFe::edt_Cst, "10"}},
         0},
        {"perda", "p", "1", "RJ", 1, false, {{&TBaseNFe::edt_Cfop, "5927"}, {&TBaseNFe::edt_CustUnit, "6,5"}}, 8},
        {"entrada própria CST 70", "E", "3", "RJ", 4, true, {{&TBaseNFe::edt_Cfop, "1403"}}, 0},
        {"entrada própria CST 00", "E", "3", "SP", 1, true, {{&TBaseNFe::edt_Cfop, "1102"}}, 0},
        {"devolução de entrada", "d", "3", "SP", 1, true, {{&TBaseNFe::edt_Cfop, "1202"}}, 0},
        {"venda normal",
         "V", "3", "SP", 1, false,
         {{&TBaseNFe::edt_Cfop, "5102"}, {&TBaseNFe::edt_CustUnit, "10"}, {&TBaseNFe::edt_DescProd, "PRODUTO 1"},
          {&TBaseNFe::edt_Ncm, "10063021"}, {&TBaseNFe::edt_Cest, "1700100"}, {&TBaseNFe::edt_CstIPI, "53"},
          {&TBaseNFe::edt_ModBcSt, ""}},
         0},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        nota(c.tipo, c.regime, c.uf);
        janela->LimpaCampos();
        dialogs.clear();
        const QString r = le(QString::number(c.id));
        ASSERT_NE(r, QStringLiteral("ERR.")) << textos().join(u'\n').toStdString();
        if (c.desmembra)
            janela->DesmembraRetorno2(r, QStringLiteral("Produtos"));
        for (const auto &[campo, v] : c.esperado)
            EXPECT_EQ(texto(campo), v) << (janela.get()->*campo)->objectName().toStdString();
        EXPECT_EQ(janela->cb_CstPisCof->currentIndex(), c.pisCofins);
        EXPECT_TRUE(textos().isEmpty());
    }
}

TEST_F(Produto, RegistroEmpacotado)
{
    produto(7, 1,
            QStringLiteral("INSERT INTO ean (ean, id_prod) VALUES ('7890000000017', 7), ('7890000000024', 7);"
                           "UPDATE prodext SET pst_fecp = 1.5 WHERE id_prod = 7"));
    nota(QStringLiteral("V"));
    const QString r = le(QStringLiteral("7"));
    EXPECT_EQ(r.count(u'|'), 51);
    const auto campo = [&r](int n) { return TFuncGerais::Le_Campo(n, r); };
    EXPECT_EQ(campo(1), QStringLiteral("7"));
    EXPECT_EQ(campo(4), QStringLiteral("10"));
    EXPECT_EQ(campo(26) + u'/' + campo(27), QStringLiteral("18/00"));
    EXPECT_EQ(campo(35), QStringLiteral("7890000000024")) << "the greatest barcode";
    EXPECT_EQ(campo(36), QStringLiteral("1,5"));
    EXPECT_EQ(campo(39) + u'/' + campo(41) + u'/' + campo(44) + u'/' + campo(50), QStringLiteral("000/0,9/0,1/1,65"));
    EXPECT_EQ(janela->xcst_ibs_cbs, QString()) << "only the record split loads them";
    janela->DesmembraRetorno2(r, QStringLiteral("Produtos"));
    EXPECT_EQ(janela->xcst_ibs_cbs + u'/' + janela->xpis, QStringLiteral("000/1,65"));
    EXPECT_EQ(janela->xean, QStringLiteral("7890000000024"));
}

// The item's units per package start at what the record's barcode packs, so the item total is never 0 for want of
// it; 1 without a barcode or with none above 0.
TEST_F(Produto, QuantidadePorEmbalagemDoCodigoDeBarras)
{
    struct Caso
    {
        const char *eans;
        const char *qtdEmb;
    };
    const Caso casos[] = {
        {"", "1"},
        {"('7890000000017', 9, 12)", "12"},
        {"('7890000000017', 9, 12), ('7890000000024', 9, 2.5)", "2,5"},
        {"('7890000000017', 9, 0)", "1"},
        {"('7890000000017', 9, NULL)", "1"},
    };
    nota(QStringLiteral("V"));
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.eans);
        exec(QStringLiteral("DELETE FROM ean; DELETE FROM prodext; DELETE FROM produtos"));
        produto(9, 1, *c.eans ? QStringLiteral("INSERT INTO ean (ean, id_prod, qtd_emb) VALUES ") + QLatin1String(c.eans)
                              : QString());
        janela->edt_QtdEmb->clear();
        le(QStringLiteral("9"));
        EXPECT_EQ(janela->edt_QtdEmb->text(), QLatin1String(c.qtdEmb));
    }
}

TEST_F(Produto, CasosRecusadosEIndicesForaDaLista)
{
    produto(1, 1);
    produto(8, 1, QStringLiteral("UPDATE produtos SET cst_ipi = 9, cst_piscofins = 15 WHERE id_produto = 8"));
    exec(QStringLiteral("INSERT INTO produtos (id_produto, descricao) VALUES (9, 'SEM LOJA')"));
    nota(QStringLiteral("V"));
    janela->edt_DescProd->setText(QStringLiteral("ANTERIOR"));
    const QString naoEncontrado = QStringLiteral("Acesso ao Banco Produtos | Produto não Encontrado");
    const std::pair<const char *, QStringList> casos[] = {
        {"abc", {QStringLiteral("Acesso ao Banco Produtos | Informe o Id do Produto")}},
        {"999", {naoEncontrado}},
        {"9", {naoEncontrado}},
        {"99999999999999999999", {naoEncontrado}},
    };
    for (const auto &[id, esperado] : casos)
    {
        SCOPED_TRACE(id);
        dialogs.clear();
        EXPECT_EQ(le(QString::fromLatin1(id)), QStringLiteral("ERR."));
        EXPECT_EQ(textos(), esperado);
        EXPECT_EQ(texto(&TBaseNFe::edt_DescProd), QStringLiteral("ANTERIOR"));
    }
    le(QStringLiteral("8"));
    EXPECT_EQ(texto(&TBaseNFe::edt_CstIPI), QString());
    EXPECT_EQ(janela->cb_CstPisCof->currentText(), QStringLiteral("49-Outras Operações de Saída"));
}

TEST_F(Produto, Destinatario)
{
    struct Caso
    {
        const char *nome;
        std::map<QString, QString> colunas;
        QString digitado;
        bool achou;
        QStringList textos;
    };
    const Caso casos[] = {
        {"CNPJ com pontuação", {}, "98.765.432/0001-98", true, {}},
        {"CPF de 11 dígitos",
         {{"id_cnpj", "'00012345678909'"}, {"tipo_id", "'1'"}, {"tip_icms", "'2'"}},
         "12345678909",
         true,
         {}},
        {"CPF guardado com 11 dígitos, dado com zeros à esquerda",
         {{"id_cnpj", "'52998224725'"}, {"tipo_id", "'1'"}, {"tip_icms", "'2'"}},
         "00052998224725",
         true,
         {}},
        {"CPF guardado com 11 dígitos, dado com máscara",
         {{"id_cnpj", "'52998224725'"}, {"tipo_id", "'1'"}, {"tip_icms", "'2'"}},
         "529.982.247-25",
         true,
         {}},
        {"não cadastrado",
         {},
         "11.111.112/0001-36",
         false,
         {QStringLiteral("Acesso ao Banco Fornecedores | Acerte o Cadastro de Fornecedores")}},
        {"cidade em branco",
         {{"cidade", "''"}},
         "98765432000198",
         false,
         // the blank field's two messages, then the check's text as it is
         {QStringLiteral("Validação Dados do Destinatário | O Campo Cidade Deve ser Estar corretamente Preenchido "
                         "p/Emissão da Nota"),
          QStringLiteral("Validação Dados do Destinatário | Acerte o Cadastro de Clientes/Fornecedores, por gentileza"),
          QStringLiteral("Acesso ao Banco Fornecedores | ERR.Preencha a Cidade do Fornecedor")}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        destinatario(c.colunas);
        nota(QStringLiteral("V"));
        dialogs.clear();
        EXPECT_EQ(janela->Testa_Cnpj2(c.digitado), c.achou);
        EXPECT_EQ(textos(), c.textos);
    }
    EXPECT_EQ(janela->Public_cUF_Dest, QStringLiteral("SP")) << "the state of the recipient read";
}
} // namespace
