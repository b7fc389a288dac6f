// The note built from the item grid: every note type signed and valid against the shipped schemas, and the
// building's rules read back from the written XML.

#include "BaseNFeTeste.h"

#include "nfe/model/pcnNFe.h"

#include <QLineEdit>
#include <functional>

namespace
{
const QString ChaveRef = QStringLiteral("35261298765432000198550010000000101301948370");

class Documento : public BaseNFeTeste
{
protected:
    void SetUp() override
    {
        BaseNFeTeste::SetUp();
        grid.setColCount(82);
        novaJanela();
    }

    // A fresh window for a sale to the SP company, store and configuration loaded, one item.
    void novaJanela()
    {
        destinatario({});
        janela = std::make_unique<TBaseNFe>(raiz(), meios());
        ASSERT_TRUE(janela->BuscaCertificados(QStringLiteral("01")));
        // The test certificate's password holds a character the store scrambler does not keep.
        janela->pSEnhaCert = QString::fromLatin1(testsefaz::certificados().senha);
        ASSERT_TRUE(janela->LeConfiguracoes(janela->DOVaNFe1)) << textos().join(u'\n').toStdString();
        tipo(QStringLiteral("V"));
        ASSERT_EQ(buscaDestinatario(QStringLiteral("98765432000198")), QStringLiteral("CLIENTE EXEMPLO LTDA"));
        janela->pnNota = 42;
        janela->pnSerie = 1;
        grid.setRowCount(2);
        for (int col = 0; col < 82; ++col)
            grid.setCells(col, 1, QString());
        item(1, {});
        // the header totals as the windows sum them from the grid (FCP, PIS and COFINS included)
        janela->SomaGrade(grid);
    }

    void tipo(const QString &t)
    {
        EstadoEmissao e = janela->estado;
        e.tipo_nf = t;
        e.tpnf = (t == u"E" || t == u"d") ? QStringLiteral("0") : QStringLiteral("1");
        e.natop = QStringLiteral("Operação ") + t;
        janela->DefineEstado(e);
        if (t == u"D")
            janela->estado.NfeRef = {ChaveRef};
        if (t == u"E" || t == u"d" || t == u"I")
            janela->edt_NFeReferenciada->setText(ChaveRef);
    }

    void item(int linha, const std::map<int, QString> &celulas)
    {
        if (grid.RowCount() <= linha)
            grid.setRowCount(linha + 1);
        auto c = itemPadrao();
        for (const auto &[col, v] : celulas)
            c[col] = v;
        for (const auto &[col, v] : c)
            grid.setCells(col, linha, v);
    }

    // Builds the note and reads it back from its XML.
    const TNFe &constroiERelê()
    {
        janela->DOVaNFe1.NotasFiscais().Clear();
        EXPECT_TRUE(janela->ConfiguraDestinatario(janela->DOVaNFe1, grid)) << textos().join(u'\n').toStdString();
        NotaFiscal &nota = janela->DOVaNFe1.NotasFiscais()[0];
        const QString xml = nota.GerarXML();
        m_xml = xml;
        leitor.NotasFiscais().Clear();
        leitor.NotasFiscais().LoadFromString(xml);
        return leitor.NotasFiscais()[0].NFe();
    }

    StringGrid grid;
    TDOVaNFe leitor;
    QString m_xml;
};

TEST_F(Documento, EveryNoteTypeIsSignedAndValid)
{
    for (const char *t : {"V", "T", "p", "D", "d", "L", "E", "I"})
    {
        SCOPED_TRACE(t);
        novaJanela();
        tipo(QLatin1String(t));
        janela->edt_CnpjTransp->setText(QStringLiteral("11.222.333/0001-81"));
        janela->edt_RazaoTransp->setText(QStringLiteral("EMPRESA TESTE LTDA"));
        janela->edt_UfTransp->setText(QStringLiteral("SP"));
        janela->edt_QtdVol->setText(QStringLiteral("2"));
        janela->edt_especie->setText(QStringLiteral("CAIXA"));
        janela->edt_Liq->setText(QStringLiteral("10,5"));
        janela->edt_Bruto->setText(QStringLiteral("11"));
        janela->DOVaNFe1.NotasFiscais().Clear();
        ASSERT_TRUE(janela->ConfiguraDestinatario(janela->DOVaNFe1, grid)) << textos().join(u'\n').toStdString();
        NotaFiscal &nota = janela->DOVaNFe1.NotasFiscais()[0];
        try
        {
            nota.Assinar();
            nota.Validar();
        }
        catch (const std::exception &e)
        {
            ADD_FAILURE() << e.what();
        }
        EXPECT_TRUE(nota.VerificarAssinatura());
        EXPECT_TRUE(dialogs.shown().isEmpty()) << textos().join(u'\n').toStdString();
    }
}

TEST_F(Documento, RulesReadBackFromTheXml)
{
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        std::function<void(const TNFe &)> confere;
    };
    const auto item1 = [](const TNFe &n) -> const TDetCollectionItem & { return n.Det[0]; };
    const Caso casos[] = {
        {"destinatário contribuinte no estado", [] {},
         [](const TNFe &n)
         {
             EXPECT_EQ(n.Ide.idDest, doInterna);
             EXPECT_EQ(n.Dest.indIEDest, inContribuinte);
             EXPECT_EQ(n.Dest.IE, QStringLiteral("110042490114"));
             EXPECT_EQ(n.Ide.indFinal, cfNao);
             EXPECT_EQ(n.Ide.finNFe, fnNormal);
             EXPECT_EQ(n.Ide.verProc, QStringLiteral("VelquorERP"));
             EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
         }},
        {"destinatário em outro estado",
         [&]
         {
             destinatario({{QStringLiteral("estado"), QStringLiteral("'RJ'")}, {QStringLiteral("cod_uf"), QStringLiteral("'33'")},
                           {QStringLiteral("cod_mun"), QStringLiteral("'04557'")}, {QStringLiteral("tip_icms"), QStringLiteral("'2'")},
                           {QStringLiteral("inscricao"), QStringLiteral("''")}});
             buscaDestinatario(QStringLiteral("98765432000198"));
         },
         [](const TNFe &n)
         {
             EXPECT_EQ(n.Ide.idDest, doInterestadual);
             EXPECT_EQ(n.Dest.indIEDest, inNaoContribuinte);
             EXPECT_EQ(n.Dest.IE, QString());
             EXPECT_EQ(n.Ide.indFinal, cfConsumidorFinal);
         }},
        {"pessoa com CPF guardado em 14 dígitos",
         [&]
         {
             destinatario({{QStringLiteral("id_cnpj"), QStringLiteral("'00012345678909'")},
                           {QStringLiteral("tipo_id"), QStringLiteral("'1'")}, {QStringLiteral("inscricao"), QStringLiteral("''")}});
             buscaDestinatario(QStringLiteral("00012345678909"));
         },
         [](const TNFe &n) { EXPECT_EQ(n.Dest.CNPJCPF, QStringLiteral("12345678909")); }},
        {"empresa cujo CNPJ começa com zeros",
         [&]
         {
             destinatario({{QStringLiteral("id_cnpj"), QStringLiteral("'00000000000191'")}});
             buscaDestinatario(QStringLiteral("00000000000191"));
         },
         [](const TNFe &n) { EXPECT_EQ(n.Dest.CNPJCPF, QStringLiteral("00000000000191")); }},
        {"transportador é a própria loja, sem volumes",
         [&]
         {
             janela->edt_CnpjTransp->setText(QStringLiteral("11.222.333/0001-81"));
             janela->edt_RazaoTransp->setText(QStringLiteral("EMPRESA TESTE LTDA"));
             janela->edt_QtdVol->setText(QStringLiteral("0"));
         },
         [](const TNFe &n)
         {
             EXPECT_EQ(n.Transp.modFrete, mfContaEmitente);
             EXPECT_EQ(n.Transp.Vol.Count(), 0);
         }},
        {"sem transportador",
         [] {}, [](const TNFe &n) { EXPECT_EQ(n.Transp.modFrete, mfSemFrete); }},
        {"duas parcelas a prazo",
         [&]
         {
             janela->Public_Recebimento = 1;
             janela->estado.Parc2 = {{QStringLiteral("1"), QStringLiteral("270113"), QStringLiteral("50,00")},
                                     {QStringLiteral("2"), QStringLiteral("270213"), QStringLiteral("50,00")}};
         },
         [](const TNFe &n)
         {
             ASSERT_EQ(n.Cobr.Dup.Count(), 2);
             EXPECT_EQ(n.Cobr.Dup[0].nDup, QStringLiteral("01"));
             EXPECT_EQ(n.Cobr.Dup[1].nDup, QStringLiteral("02"));
             EXPECT_EQ(n.Cobr.Dup[1].dVenc.date(), QDate(2027, 2, 13));
             EXPECT_EQ(n.Cobr.Fat.nFat, QStringLiteral("42"));
             EXPECT_EQ(n.pag[0].tPag, fpCreditoLoja);
             EXPECT_EQ(n.pag[0].vPag, Money(100));
         }},
        {"parcelas à vista: sem cobrança, crédito loja",
         [&]
         {
             janela->estado.Parc2 = {{QStringLiteral("1"), QStringLiteral("270113"), QStringLiteral("100,00")}};
         },
         [](const TNFe &n)
         {
             EXPECT_EQ(n.Cobr.Dup.Count(), 0);
             EXPECT_EQ(n.pag[0].tPag, fpCreditoLoja);
         }},
        {"perda com parcelas",
         [&]
         {
             tipo(QStringLiteral("p"));
             janela->estado.Parc2 = {{QStringLiteral("1"), QStringLiteral("270113"), QStringLiteral("100,00")}};
         },
         [](const TNFe &n) { EXPECT_EQ(n.pag[0].tPag, fpSemPagamento); }},
        {"itens 2 e 4 com PIS 06",
         [&]
         {
             janela->pObservacao = QStringLiteral("Pedido 77");
             for (int l = 2; l <= 4; ++l)
                 item(l, {{0, QString::number(l)}});
             item(2, {{0, QStringLiteral("2")}, {41, QStringLiteral("06")}});
             item(4, {{0, QStringLiteral("4")}, {41, QStringLiteral("06")}});
         },
         [](const TNFe &n)
         {
             EXPECT_EQ(n.InfAdic.infAdFisco, QStringLiteral("Itens 2,4, sujeito(s) a Lei 224 de 2025, Pedido 77"));
         }},
        {"código numérico igual ao número",
         [&] { janela->pnNota = 671200; }, [](const TNFe &n) { EXPECT_EQ(n.Ide.cNF, 672008); }},
        {"unidades fracionadas e valor unitário",
         [&]
         {
             item(1, {{3, QStringLiteral("2,5")}, {4, QStringLiteral("2,5")}});
             item(2, {{0, QStringLiteral("2")}, {3, QStringLiteral("3")}, {4, QStringLiteral("3")}, {5, QStringLiteral("10")}});
         },
         [](const TNFe &n)
         {
             EXPECT_EQ(n.Det[0].Prod.uCom, QStringLiteral("KG"));
             EXPECT_EQ(n.Det[0].Prod.uTrib, QStringLiteral("KG"));
             EXPECT_EQ(n.Det[1].Prod.uCom, QStringLiteral("UN"));
             EXPECT_DOUBLE_EQ(n.Det[1].Prod.vUnCom, 3.3333);
         }},
        {"CST 40 sem desoneração numa venda",
         [&] { item(1, {{30, QStringLiteral("40")}, {13, QStringLiteral("0")}, {14, QStringLiteral("0")}, {16, QStringLiteral("0")}}); },
         [&](const TNFe &n)
         {
             EXPECT_EQ(item1(n).Imposto.ICMS.motDesICMS, mdiOutros);
             EXPECT_EQ(item1(n).Imposto.ICMS.vICMSDeson, Money::fromRaw(100));
             EXPECT_EQ(item1(n).Prod.cBenef, QStringLiteral("RJ801016"));
         }},
        {"CST 20 redução 35 em biscoito",
         [&]
         {
             item(1, {{30, QStringLiteral("20")}, {15, QStringLiteral("35")}, {1, QStringLiteral("BISCOITO MAISENA")},
                      {17, QStringLiteral("6,3")}});
             item(2, {{0, QStringLiteral("2")}, {30, QStringLiteral("20")}, {15, QStringLiteral("30")}, {1, QStringLiteral("BISCOITO")}});
             item(3, {{0, QStringLiteral("3")}, {30, QStringLiteral("20")}, {15, QStringLiteral("30")}, {58, QStringLiteral("SP123456")},
                      {31, QStringLiteral("5949")}});
         },
         [](const TNFe &n)
         {
             EXPECT_EQ(n.Det[0].Prod.cBenef, QStringLiteral("RJ802328"));
             EXPECT_EQ(n.Det[0].Imposto.ICMS.pRedBC, Money(35));
             EXPECT_EQ(n.Det[0].Imposto.ICMS.vICMSDeson, *Money::fromString(QStringLiteral("6.3")));
             EXPECT_EQ(n.Det[1].Prod.cBenef, QStringLiteral("RJ802266"));
             EXPECT_EQ(n.Det[2].Prod.cBenef, QString());
         }},
        {"CST 51 no mesmo estado",
         [&] { item(1, {{30, QStringLiteral("51")}, {62, QStringLiteral("100")}}); },
         [&](const TNFe &n)
         {
             EXPECT_EQ(item1(n).Imposto.ICMS.vICMS, Money());
             EXPECT_TRUE(m_xml.contains(QStringLiteral("<pICMS>18.0000</pICMS><vICMSOp>18.00</vICMSOp><pDif>100.0000</pDif>"
                                                       "<vICMSDif>18.00</vICMSDif><vICMS>0.00</vICMS>")));
         }},
        {"CST 51 para outro estado",
         [&]
         {
             item(1, {{30, QStringLiteral("51")}, {62, QStringLiteral("100")}});
             janela->pDUF = QStringLiteral("RJ");
         },
         [&](const TNFe &n)
         {
             EXPECT_EQ(item1(n).Imposto.ICMS.vICMS, Money(18));
             EXPECT_TRUE(m_xml.contains(QStringLiteral("<vICMSDif>0.00</vICMSDif><vICMS>18.00</vICMS>")));
         }},
        {"IBS/CBS CST 200 sobre ICMS 00",
         [] {},
         [&](const TNFe &n)
         {
             const TgIBSCBS &g = item1(n).Imposto.IBSCBS.gIBSCBS;
             EXPECT_DOUBLE_EQ(g.vBC, 70.75);
             EXPECT_DOUBLE_EQ(g.gCBS.vCBS, 0.25);
             EXPECT_DOUBLE_EQ(g.gIBSUF.vIBSUF, 0.03);
             EXPECT_DOUBLE_EQ(g.gCBS.gRed.pRedAliq, 60);
             EXPECT_DOUBLE_EQ(n.Total.IBSCBSTot.vBCIBSCBS, 70.75);
             EXPECT_DOUBLE_EQ(n.Total.IBSCBSTot.gCBS.vCBS, 0.25);
             EXPECT_EQ(item1(n).Imposto.IPI.CST, ipi51);
             EXPECT_EQ(item1(n).Imposto.IPI.cEnq, QStringLiteral("999"));
             // The writer collapses the padding blanks.
             EXPECT_EQ(item1(n).infAdProd, QStringLiteral("Fecp: Base 100 Valor 2 2%"));
         }},
        {"IBS/CBS CST 200 sobre ICMS 60 e CST 000",
         [&]
         {
             item(1, {{30, QStringLiteral("60")}, {16, QStringLiteral("0")}, {19, QStringLiteral("0")}, {68, QStringLiteral("10")},
                      {67, QStringLiteral("18")}});
             item(2, {{0, QStringLiteral("2")}, {70, QStringLiteral("000")}, {71, QStringLiteral("000001")}});
         },
         [](const TNFe &n)
         {
             EXPECT_DOUBLE_EQ(n.Det[0].Imposto.IBSCBS.gIBSCBS.vBC, 90.75);
             EXPECT_EQ(n.Det[0].Imposto.ICMS.vBCEfet, Money(90));
             EXPECT_EQ(n.Det[0].Imposto.ICMS.vICMSEfet, *Money::fromString(QStringLiteral("16.2")));
             EXPECT_DOUBLE_EQ(n.Det[1].Imposto.IBSCBS.gIBSCBS.vBC, 0);
             EXPECT_DOUBLE_EQ(n.Det[1].Imposto.IBSCBS.gIBSCBS.gCBS.vCBS, 0);
             EXPECT_DOUBLE_EQ(n.Det[1].Imposto.IBSCBS.gIBSCBS.gCBS.gRed.pRedAliq, 0);
             EXPECT_DOUBLE_EQ(n.Total.IBSCBSTot.vBCIBSCBS, 90.75);
         }},
        {"item sem CST de IBS/CBS não soma",
         [&] { item(2, {{0, QStringLiteral("2")}, {70, QString()}, {71, QString()}}); },
         [](const TNFe &n)
         {
             EXPECT_EQ(n.Det[1].Imposto.IBSCBS.CST, cstNenhum);
             EXPECT_DOUBLE_EQ(n.Total.IBSCBSTot.vBCIBSCBS, 70.75);
         }},
        {"venda com IPI não devolve IPI",
         [&]
         {
             item(1, {{53, QStringLiteral("50")}, {54, QStringLiteral("100")}, {55, QStringLiteral("5")}, {56, QStringLiteral("5")}});
             janela->edt_Ipi->setText(QStringLiteral("5,00"));
         },
         [&](const TNFe &n)
         {
             EXPECT_EQ(item1(n).Imposto.IPI.CST, ipi50);
             EXPECT_EQ(item1(n).Imposto.IPI.vIPI, Money(5));
             EXPECT_EQ(item1(n).vIPIDevol, Money());
             EXPECT_EQ(n.Total.ICMSTot.vIPI, Money(5));
             EXPECT_EQ(n.Total.ICMSTot.vIPIDevol, Money());
         }},
        {"devolução ao fornecedor com IPI",
         [&]
         {
             tipo(QStringLiteral("D"));
             item(1, {{53, QStringLiteral("50")}, {55, QStringLiteral("5")}, {56, QStringLiteral("5")}, {30, QStringLiteral("40")},
                      {13, QStringLiteral("0")}, {14, QStringLiteral("0")}, {16, QStringLiteral("0")}});
         },
         [&](const TNFe &n)
         {
             EXPECT_EQ(item1(n).vIPIDevol, Money(5));
             EXPECT_EQ(item1(n).pDevol, Money(5));
             EXPECT_EQ(n.Total.ICMSTot.vIPIDevol, Money(5));
             EXPECT_EQ(n.Total.ICMSTot.vIPI, Money());
             EXPECT_EQ(item1(n).Imposto.ICMS.vICMSDeson, Money());
             EXPECT_EQ(item1(n).Prod.uCom, QStringLiteral("CX"));
             EXPECT_EQ(n.Ide.finNFe, fnDevolucao);
             ASSERT_EQ(n.Ide.NFref.Count(), 1);
             EXPECT_EQ(n.Ide.NFref[0].refNFe, ChaveRef);
         }},
        {"complemento de impostos: sem valor de produto nem base negativa",
         [&] { tipo(QStringLiteral("I")); },
         [&](const TNFe &n)
         {
             EXPECT_EQ(item1(n).Prod.vProd, Money());
             EXPECT_DOUBLE_EQ(item1(n).Imposto.IBSCBS.gIBSCBS.vBC, 0);
             EXPECT_EQ(n.Ide.finNFe, fnAjuste);
             EXPECT_EQ(n.Ide.indPres, pcNao);
             EXPECT_EQ(n.Total.ICMSTot.vNF, Money());
             EXPECT_EQ(n.pag[0].tPag, fpSemPagamento);
         }},
        {"entrada de devolução: emitente no estado da loja",
         [&]
         {
             tipo(QStringLiteral("d"));
             destinatario({{QStringLiteral("estado"), QStringLiteral("'RJ'")}, {QStringLiteral("cod_uf"), QStringLiteral("'33'")},
                           {QStringLiteral("cod_mun"), QStringLiteral("'04557'")}, {QStringLiteral("tip_icms"), QStringLiteral("'2'")},
                           {QStringLiteral("inscricao"), QStringLiteral("''")}});
             buscaDestinatario(QStringLiteral("98765432000198"));
         },
         [](const TNFe &n)
         {
             EXPECT_EQ(n.Emit.EnderEmit.UF, QStringLiteral("SP"));
             EXPECT_EQ(n.Dest.EnderDest.UF, QStringLiteral("RJ"));
             EXPECT_EQ(n.Ide.tpNF, tnEntrada);
         }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        novaJanela();
        c.prepara();
        c.confere(constroiERelê());
    }
}

TEST_F(Documento, SimplesNacionalItem)
{
    exec(QStringLiteral("UPDATE lojas SET regime = '1' WHERE id_loja = 1"));
    novaJanela();
    item(1, {{30, QStringLiteral("102")}, {7, QStringLiteral("102")}});
    const TNFe &n = constroiERelê();
    const TDetCollectionItem &d = n.Det[0];
    EXPECT_EQ(n.Emit.CRT, crtSimplesNacional);
    EXPECT_EQ(d.Imposto.ICMS.CSOSN, csosn102);
    EXPECT_EQ(d.Imposto.ICMS.vBC, Money());
    EXPECT_EQ(d.Imposto.ICMS.vICMS, Money());
    EXPECT_EQ(d.infAdProd, QStringLiteral("Fecp: Produto sem Incidencia de FECP"));
    EXPECT_EQ(d.Imposto.IBSCBS.CST, cstNenhum);
}

TEST_F(Documento, ApproximateTaxesAndBadCells)
{
    // 100.00 of NCM 10063021: federal 4.20 %, state 7.00 %.
    const TNFe &n = constroiERelê();
    EXPECT_EQ(n.Det[0].Imposto.vTotTrib, *Money::fromString(QStringLiteral("11.2")));
    EXPECT_EQ(janela->estado.TotalImpostoFederal, *Money::fromString(QStringLiteral("4.2")));
    EXPECT_EQ(janela->estado.TotalImpostoEstadual, Money(7));
    EXPECT_EQ(janela->DOVaNFe1.NotasFiscais()[0].NFe().Det[0].infAdProd,
              QStringLiteral("Fecp: Base 100        Valor 2          2%"));

    dialogs.clear();
    item(1, {{30, QStringLiteral("XY")}});
    janela->DOVaNFe1.NotasFiscais().Clear();
    EXPECT_FALSE(janela->ConfiguraDestinatario(janela->DOVaNFe1, grid));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Adição de Emissor/Emitente ao XML da NFe"));
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Erro: "))) << dialogs.shown()[0].text.toStdString();

    dialogs.clear();
    item(1, {{5, QStringLiteral("1,2,3")}});
    janela->DOVaNFe1.NotasFiscais().Clear();
    EXPECT_FALSE(janela->ConfiguraDestinatario(janela->DOVaNFe1, grid));
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Adição de Emissor/Emitente ao XML da NFe | Erro: '1,2,3' não é um "
                                                    "valor numérico válido")}));
}
} // namespace
