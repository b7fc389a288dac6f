#include "app/MenuTestBase.h"
#include "app/Startup.h"
#include "catalog/grade/frm_ProdutosGrade.h"
#include "catalog/inclusao/frm_ProdutosInclusao.h"
#include "catalog/visao/frm_ListasProduto.h"
#include "core/FormRegistry.h"
#include "core/VarGlobais.h"
#include "core/janelas/Interfaces.h"
#include "finance/cartoes/frm_BaixaRecebCartoes.h"
#include "finance/cartoes/frm_FechaFin.h"
#include "finance/cartoes/frm_SelecionaCartoes.h"
#include "finance/conciliacao/frm_BcoConcilia.h"
#include "finance/pagamentos/frm_AutorizaPagto.h"
#include "finance/pagamentos/frm_BaixaContasMult.h"
#include "finance/pagamentos/frm_SelecionaPagto.h"
#include "finance/recebimentos/frm_BaixaRecebCli.h"
#include "finance/recebimentos/frm_SelecionaReceb.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "invoicing/gestao/eventos/frm_NFeCancelamento.h"
#include "invoicing/gestao/parametros/frm_ParamNFCeFuso.h"
#include "invoicing/issuing/GlobaisEmissao.h"
#include "invoicing/issuing/devolucao/frm_NFeDevolucao.h"
#include "invoicing/issuing/frm_ParcelamentoR.h"
#include "invoicing/issuing/vendas/frm_NFeVendas.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/dfessl/DFeSSL.h"
#include "platform/report/Report.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pos/carga/frm_CargaPdvMono.h"
#include "pos/recepcao/frm_FimDia.h"
#include "pos/recepcao/frm_RecePDV_Mono.h"
#include "pricing/dados/Precos.h"
#include "pricing/ofertas/frm_Ofertas.h"
#include "pricing/ofertas/frm_OfertasCons.h"
#include "pricing/ofertas/frm_OfertasInc.h"
#include "pricing/precos/frm_AltPrecosProd.h"
#include "receipt/manual/frm_NotaEntrada.h"
#include "receipt/notas/ConsNFeFornecBase.h"
#include "receipt/notas/frm_ConsNFeItens.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "receipt/resumo/frm_ResumoNF.h"
#include "receipt/xml/frm_ImpNFe.h"
#include "receipt/xml/frm_NotaXMLEntra.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "sped/geracao/fiscal/frm_GeraSpedFiscal.h"
#include "sped/geracao/itens/frm_ItensSped.h"
#include "sped/geracao/pis/frm_GeraSpedPis.h"
#include "sped/txt/SpedPasta.h"
#include "support/SefazStandIn.h"
#include "support/TestCertificados.h"
#include "support/TestFiles.h"
#include "support/Mostra.h"
#include "support/ConfereNFe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace
{
const QString Fornecedor = QStringLiteral("12345678000195");
const QString Cliente = QStringLiteral("52998224725");
const QString EanTipo1 = QStringLiteral("07891000100103");
const QString EanParboilizado = QStringLiteral("07891000100202");
const QString CnpjNorte = QStringLiteral("33000167000101");
const QString Energia = QStringLiteral("61474585000176");
// the supplier's NF-e 456 of March 2026: its code 73019482 and check digit 6
const QString ChaveCompra = QStringLiteral("35260312345678000195550010000004561730194826");

// An item of the supplier's note: quantity, unit value, and its taxes at 18 % ICMS, 1,65 % PIS, 7,6 % COFINS.
QString detXml(int n, const QString &ean, const QString &descricao, const QString &qtd, const QString &unitario,
               const QString &total, const QString &icms, const QString &pis, const QString &cofins)
{
    return QStringLiteral("<det nItem=\"%1\"><prod><cProd>CX-%1</cProd><cEAN>%2</cEAN><xProd>%3</xProd>"
                          "<NCM>10063021</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>%4</qCom><vUnCom>%5</vUnCom>"
                          "<vProd>%6</vProd><cEANTrib>%2</cEANTrib><uTrib>UN</uTrib><qTrib>%4</qTrib>"
                          "<vUnTrib>%5</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig>"
                          "<CST>00</CST><modBC>3</modBC><vBC>%6</vBC><pICMS>18.00</pICMS><vICMS>%7</vICMS></ICMS00>"
                          "</ICMS><PIS><PISAliq><CST>01</CST><vBC>%6</vBC><pPIS>1.65</pPIS><vPIS>%8</vPIS></PISAliq>"
                          "</PIS><COFINS><COFINSAliq><CST>01</CST><vBC>%6</vBC><pCOFINS>7.60</pCOFINS>"
                          "<vCOFINS>%9</vCOFINS></COFINSAliq></COFINS></imposto></det>")
        .arg(n)
        .arg(ean.mid(1), descricao, qtd, unitario, total, icms, pis, cofins);
}

QString esquerda(const QString &t, int n)
{
    return t.leftJustified(n, u' ', true);
}
QString direita(const QString &t, int n)
{
    return t.rightJustified(n, u' ', true);
}

// An NF-e/NFC-e access key with its check digit (modulo 11 over weights 2..9 from the right).
QString chaveCom(const QString &semDigito)
{
    int soma = 0, peso = 2;
    for (qsizetype i = semDigito.size() - 1; i >= 0; --i)
    {
        soma += semDigito[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return semDigito + QString::number(resto < 2 ? 0 : 11 - resto);
}

// A terminal's sale as its files hold it: the coupon, its NFC-e key and card, its lines and tenders.
struct Cupom
{
    int numero;
    QString hora;
    QList<std::tuple<QString, QString, QString, QString, QString>> itens; // barcode, description, price, qty, total
    QString total;
    QString finalizadora; // "001" cash, "003" credit card
    QString cartao;       // the card's network on a card sale
};

// Cents of a Brazilian amount text ("74,70": 7470) and back as the XML writes it ("74.70").
qint64 centavos(const QString &valor)
{
    return qRound64(QString(valor).remove(u'.').replace(u',', u'.').toDouble() * 100);
}
QString reais(qint64 c)
{
    return QString::number(c / 100) + u'.' + QString::number(c % 100).rightJustified(2, u'0');
}
// A rate in hundredths of a per cent of an amount in cents, rounded half up to the cent.
qint64 aliquota(qint64 c, int centesimos)
{
    return (c * centesimos + 5000) / 10000;
}

// A note (`<NFe>` with its `infNFe`) signed with the test certificate by the program's own signing, wrapped with
// the authority's authorisation as the issuer keeps it (nfeProc).
QString autorizada(const QString &nfe, const QString &chave, const QString &tpAmb, const QString &verAplic,
                   const QString &dhRecbto, const QString &nProt)
{
    const QString proc = testsupport::autorizada(nfe, chave, tpAmb, verAplic, dhRecbto, nProt);
    // every note handed to the program is one the authority would take, as the fixtures are
    EXPECT_EQ(testsupport::recusasNFe(proc), QStringList()) << chave.toStdString();
    return proc;
}

// The supplier's NF-e 456 of 1 March to the store NORTE: 20 bags of TIPO 1 at 20,00 and 10 of PARBOILIZADO at
// 22,00, 620,00 paid in two installments; valid against the authority's schema, signed and authorised as the supplier
// sends it.
QString notaDoFornecedor()
{
    QString x = QString::fromUtf8(testfiles::readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") +
                                                       QStringLiteral("/recebimento/nfe-entrada.xml")));
    const auto troca = [&x](const QString &de, const QString &ate, const QString &por)
    {
        const qsizetype i = x.indexOf(de);
        const qsizetype f = x.indexOf(ate, i) + ate.size();
        x.replace(i, f - i, por);
    };
    troca("<det ", "</det>",
          detXml(1, EanTipo1, "ARROZ T1 5KG", "20.0000", "20.0000000000", "400.00", "72.00", "6.60", "30.40") +
              detXml(2, EanParboilizado, "ARROZ PARB 5KG", "10.0000", "22.0000000000", "220.00", "39.60", "3.63",
                     "16.72"));
    troca("<ICMSTot>", "</ICMSTot>",
          "<ICMSTot><vBC>620.00</vBC><vICMS>111.60</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
          "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>620.00</vProd>"
          "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
          "<vIPIDevol>0.00</vIPIDevol><vPIS>10.23</vPIS><vCOFINS>47.12</vCOFINS><vOutro>0.00</vOutro>"
          "<vNF>620.00</vNF></ICMSTot>");
    troca("<cobr>", "</cobr>",
          "<cobr><fat><nFat>456</nFat><vOrig>620.00</vOrig><vDesc>0.00</vDesc><vLiq>620.00</vLiq></fat>"
          "<dup><nDup>001</nDup><dVenc>2026-03-31</dVenc><vDup>310.00</vDup></dup><dup><nDup>002</nDup>"
          "<dVenc>2026-04-30</dVenc><vDup>310.00</vDup></dup></cobr>");
    x.replace("<vPag>115.00</vPag>", "<vPag>620.00</vPag>");
    x.replace("2026-12-10T09:00:00-03:00", "2026-03-01T09:00:00-03:00");
    x.replace("<CNPJ>11222333000181</CNPJ>", "<CNPJ>" + CnpjNorte + "</CNPJ>");
    x.replace("<xNome>LOJA 01</xNome>", "<xNome>MERCADO MODELO FILIAL</xNome>");
    x.replace("<IE>110042490114</IE>", "<IE>110042490126</IE>");
    x.replace("<IE>244123457116</IE>", "<IE>110042490114</IE>");
    x.replace("<xNome>DISTRIBUIDORA EXEMPLO DE ALIMENTOS E BEBIDAS DO VALE LTDA</xNome>",
              "<xNome>DISTRIBUIDORA EXEMPLO LTDA</xNome>");
    // the key of March with its own code (never the note's number) and check digit
    x.replace("NFe35261212345678000195550010000004561301948275", "NFe" + ChaveCompra);
    x.replace("<cNF>30194827</cNF>", "<cNF>" + ChaveCompra.mid(35, 8) + "</cNF>");
    x.replace("<cDV>5</cDV>", "<cDV>" + ChaveCompra.right(1) + "</cDV>");
    const qsizetype i = x.indexOf(QLatin1String("<NFe ")), f = x.indexOf(QLatin1String("</NFe>")) + 6;
    return autorizada(x.mid(i, f - i), ChaveCompra, QStringLiteral("1"), QStringLiteral("SP_NFE_PL009_V4"),
                      QStringLiteral("2026-03-01T09:05:00-03:00"), QStringLiteral("135260000456789"));
}


// The NFC-e of a coupon as NORTE's terminal issues it in the authority's test environment: the store as issuer,
// no identified consumer, each item at 18 % ICMS (CST 00), 1,65 % PIS and 7,6 % COFINS (CST 01), the tender (a
// card sale with its acquirer), the terminal's complementary text, the QR code; signed with the test certificate
// and wrapped with its authorisation as the terminal saves it.
QString nfceDoTerminal(const QDate &data, const Cupom &c, const QString &chave, int protocolo)
{
    const QString nfe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
    QString det;
    qint64 vProd = 0, vIcms = 0, vPis = 0, vCofins = 0;
    int n = 0;
    for (const auto &[ean, descricao, preco, qtd, total] : c.itens)
    {
        const qint64 v = centavos(total), icms = aliquota(v, 1800), pis = aliquota(v, 165),
                     cofins = aliquota(v, 760);
        vProd += v;
        vIcms += icms;
        vPis += pis;
        vCofins += cofins;
        const QString q = QString(qtd).replace(u',', u'.') + u'0';
        const QString unitario = QString(preco).replace(u',', u'.');
        // the authority's test environment wants this text as the first item's description
        const QString xProd =
            ++n == 1 ? QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL") : descricao;
        det += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>%3</cEAN><xProd>%4</xProd>"
                              "<NCM>10063021</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>%5</qCom>"
                              "<vUnCom>%6</vUnCom><vProd>%7</vProd><cEANTrib>%3</cEANTrib><uTrib>UN</uTrib>"
                              "<qTrib>%5</qTrib><vUnTrib>%6</vUnTrib><indTot>1</indTot></prod><imposto>")
                   .arg(n)
                   .arg(ean, ean.mid(1), xProd, q, unitario, reais(v)) +
               QStringLiteral("<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%1</vBC>"
                              "<pICMS>18.00</pICMS><vICMS>%2</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST>"
                              "<vBC>%1</vBC><pPIS>1.65</pPIS><vPIS>%3</vPIS></PISAliq></PIS><COFINS><COFINSAliq>"
                              "<CST>01</CST><vBC>%1</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>%4</vCOFINS></COFINSAliq>"
                              "</COFINS></imposto></det>")
                   .arg(reais(v), reais(icms), reais(pis), reais(cofins));
    }
    const QString dhEmi = data.toString(QStringLiteral("yyyy-MM-dd")) + u'T' + c.hora + QStringLiteral("-03:00");
    const QString cartao = c.cartao.isEmpty()
                               ? QString()
                               : "|Rede:" + c.cartao + "|NSU:100" + QString::number(c.numero) + "|Cod.Autor:AUT" +
                                     QString::number(c.numero) + "|Valor :" + c.total;
    const QString pagamento =
        c.finalizadora == u"001"
            ? QStringLiteral("<detPag><tPag>01</tPag><vPag>%1</vPag></detPag>").arg(reais(vProd))
            : QStringLiteral("<detPag><tPag>03</tPag><vPag>%1</vPag><card><tpIntegra>1</tpIntegra>"
                             "<CNPJ>01027058000191</CNPJ><tBand>01</tBand><cAut>AUT%2</cAut></card></detPag>")
                  .arg(reais(vProd))
                  .arg(c.numero);
    const QString consulta = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica");
    const QString p = chave + QStringLiteral("|2|2|1|");
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((p.chopped(1) + QStringLiteral("CSCDETESTE0001")).toLatin1(),
                                 QCryptographicHash::Sha1)
            .toHex()
            .toUpper());
    const QString xml =
        "<NFe xmlns=\"" + nfe + "\"><infNFe Id=\"NFe" + chave +
        "\" versao=\"4.00\"><ide><cUF>35</cUF><cNF>" + chave.mid(35, 8) +
        "</cNF><natOp>VENDA</natOp><mod>65</mod><serie>1</serie><nNF>" + QString::number(c.numero) +
        "</nNF><dhEmi>" + dhEmi +
        "</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>4</tpImp><tpEmis>1</tpEmis><cDV>" +
        chave.right(1) +
        "</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
        "<verProc>Tarvela 1.0</verProc></ide><emit><CNPJ>" +
        CnpjNorte +
        "</CNPJ><xNome>MERCADO MODELO FILIAL</xNome><xFant>NORTE</xFant><enderEmit><xLgr>AV NORTE</xLgr>"
        "<nro>200</nro><xBairro>SANTANA</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>"
        "<CEP>02001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>110042490126</IE>"
        "<CRT>3</CRT></emit>" +
        det + "<total><ICMSTot><vBC>" + reais(vProd) + "</vBC><vICMS>" + reais(vIcms) +
        "</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST>"
        "<vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>" +
        reais(vProd) +
        "</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
        "<vIPIDevol>0.00</vIPIDevol><vPIS>" +
        reais(vPis) + "</vPIS><vCOFINS>" + reais(vCofins) + "</vCOFINS><vOutro>0.00</vOutro><vNF>" + reais(vProd) +
        "</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp><pag>" + pagamento +
        "</pag><infAdic><infCpl>Obrigado" + cartao + "|Volte sempre</infCpl></infAdic></infNFe><infNFeSupl><qrCode>" +
        consulta + "?p=" + p + hash + "</qrCode><urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"
        "</urlChave></infNFeSupl></NFe>";
    return autorizada(xml, chave, QStringLiteral("2"), QStringLiteral("SP_NFCE_PL_009_V400"), dhEmi,
                      QStringLiteral("1352600000") + QString::number(protocolo).rightJustified(5, u'0'));
}

// One store's month (March 2026) on one database: a chain of two stores in SP under the normal regime, the
// administrator logged in on both, every window of the program registered and the main menu shown
// application-modal as the login shows it. Each step opens its windows from the menu and works as the store does.
class MesDaLoja : public MenuTest
{
protected:
    Usuario usuarioLogado() const override
    {
        return {QStringLiteral("quilpo"),
                QStringLiteral("ADMINISTRADOR"),
                QStringLiteral("8416"),
                {QStringLiteral("01"), QStringLiteral("02")}};
    }
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_TRUE(home.isValid());
        m_home = qgetenv("VELQUOR_HOME");
        qputenv("VELQUOR_HOME", home.path().toUtf8());
        const auto &cert = testsefaz::certificados();
        exec(QStringLiteral(
                 "UPDATE lojas SET cnpj = '%1', inscricao = '110042490114', razao_soc = 'MERCADO MODELO LTDA', "
                 "fantasia = 'CENTRO', endereco = 'RUA DAS FLORES', numero = '100', bairro = 'CENTRO', "
                 "cidade = 'SAO PAULO', uf = 'SP', cep = '01001000', fone = '1133334444', cod_uf = '35', "
                 "cod_mun = '50308', regime = '3' WHERE id_loja = 1;"
                 "INSERT INTO lojas (id_loja, cnpj, inscricao, razao_soc, fantasia, endereco, numero, bairro, cidade, "
                 "uf, cep, cod_uf, cod_mun, regime) VALUES (2, '33000167000101', '110042490126', "
                 "'MERCADO MODELO FILIAL', 'NORTE', 'AV NORTE', '200', 'SANTANA', 'SAO PAULO', 'SP', '02001000', "
                 "'35', '50308', '3')")
                 .arg(cert.cnpj));
        // the registries a product is built from
        exec("INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) VALUES (12, 'ARROZ');"
             "INSERT INTO marcas (id_marca, nomemarca) VALUES (34, 'TIO JOAO');"
             "INSERT INTO unidades (id_unidade, siglaunidade, descunidade) VALUES (7, 'KG', 'QUILO');"
             "INSERT INTO categorias (id_categoria, descricao, markup, custoper) VALUES "
             "('01.02.03.04', 'CEREAIS', 30, 0);"
             "INSERT INTO ncm (id_ncm, descncm) VALUES ('10063021', 'ARROZ') ON CONFLICT DO NOTHING;"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms, exporta, "
             "mod_bc) VALUES (5, 'TRIBUTADO 18', 18, '00', 0, 0, 1, 'T18', 3);"
             "INSERT INTO ibs_cbs (id_ibs_cbs, cst_ibs_cbs, class_ibs_cbs, pcbs) VALUES (1, '000', '000001', 0.9)");
        // the finance registries: the account, history codes, charts, and NORTE's card and cash operators
        exec("INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.01.01', 'MERCADORIAS');"
             "INSERT INTO receitas (id_receita, desc_rece) VALUES ('01.02.01', 'VENDAS CARTAO'), "
             "('01.01.01', 'VENDAS A PRAZO');"
             "INSERT INTO bancos (id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta) VALUES "
             "('0001012340000001234', '0001', 'BANCO DO BRASIL', '01234', 'CENTRO', '00000012345');"
             "INSERT INTO bco_lanctos (id_lancto, desc_lancto) VALUES ('0010', 'PAGAMENTO A FORNECEDOR'), "
             "('0020', 'RECEBIMENTO CARTAO'), ('0030', 'RECEBIMENTO DE CLIENTE');"
             "INSERT INTO cartoes (desc_cart, taxa, vencimento, dia_semana, banco, agencia, conta, tipo, observacao, "
             "cod_receita, cc_credpr, cc_debipr, cc_credef, cc_debief, id_loja_fk, cartao, tipo_cartao) VALUES "
             "('CARTAO CREDITO', 2, 30, 'Respeita prazo em DIAS', '0001', '01234', '00000012345', '1', 'CIELO', "
             "'01.02.01', '1.1', '1.2', '1.3', '1.4', 2, 'CIELO', '2'), "
             "('DINHEIRO', 0, 0, 'Respeita prazo em DIAS', '0001', '01234', '00000012345', '1', 'CAIXA', "
             "'01.02.01', '1.1', '1.2', '1.3', '1.4', 2, ' ', '4')");
        idUsuario = scalar("SELECT id_usuario FROM usuarios WHERE login_usuario = 'quilpo'").toInt();
        Usuario u = usuarioLogado();
        u.id = idUsuario;
        entra(u); // the chain's two stores
        // the chain's stores as the login lists them: code, name, state and regime
        sessao().lojasRede =
            QStringList{QString()} +
            scalar("SELECT string_agg(lpad(id_loja::text, 2, '0') || '-' || fantasia || ' | ' || uf || ' Regime: ' "
                   "|| regime, ';' ORDER BY id_loja) FROM lojas")
                .split(u';');
        sessao().numLojas = sessao().qtLojas;
        dm.BuscaProdMarcas(); // as the login loads them
        startup::registraJanelas();
        menu->setWindowModality(Qt::ApplicationModal);
        menu->show();
        dialogs.clear();
    }
    void TearDown() override
    {
        sefaz.reset();
        DataModuloDbTest::configuracao().pisReal = DataModuloDbTest::configuracao().cofReal = Money();
        for (const QString &classe : forms::registeredClasses())
            forms::unregisterClass(classe);
        sessao().numLojas = 0;
        if (m_home.isNull())
            qunsetenv("VELQUOR_HOME");
        else
            qputenv("VELQUOR_HOME", m_home);
        MenuTest::TearDown();
    }

    // The window of that class opened from the first group tree of the main menu that lists it.
    template <class W> W *peloMenu(const char *classe)
    {
        QString grupo, legenda;
        for (int g = 1; g <= 17 && legenda.isEmpty(); ++g)
        {
            const QStringList linhas = TFormMenuPrincipal::MontaVetor(QString::number(g).rightJustified(2, u'0'));
            for (const QString &linha : linhas)
            {
                const QStringList f = linha.split(u'|');
                if (f.size() > 4 && f[4] == QLatin1String(classe))
                {
                    grupo = QString::number(g).rightJustified(2, u'0');
                    legenda = f[3];
                    break;
                }
            }
        }
        if (legenda.isEmpty())
            return pelaBusca<W>(classe);
        dialogs.answerModal(
            [&](QDialog *d)
            {
                auto *arvore = static_cast<TfrmMenuDinamico *>(d);
                d->show();
                const auto itens = arvore->tvCategoria->findItems(legenda, Qt::MatchExactly | Qt::MatchRecursive);
                EXPECT_FALSE(itens.isEmpty()) << legenda.toStdString();
                if (!itens.isEmpty())
                {
                    arvore->tvCategoria->setCurrentItem(itens.first());
                    arvore->tvCategoriaDblClick();
                }
                return int(QDialog::Rejected);
            });
        menu->AbreGrupo(grupo);
        return aberta<W>(classe);
    }
    // The window of that class opened from the menu search: its class name typed, Enter, Enter on its entry.
    template <class W> W *pelaBusca(const char *classe)
    {
        dialogs.answerModal(
            [&](QDialog *d)
            {
                d->show();
                auto *lista = static_cast<TfrmBuscaMenu *>(d)->lstBuscaMenu;
                QList<QListWidgetItem *> achados;
                for (int i = 0; i < lista->count(); ++i)
                    if (TfrmBuscaMenu::classeDoItem(lista->item(i)) == QLatin1String(classe))
                        achados << lista->item(i);
                EXPECT_EQ(achados.size(), 1) << classe;
                if (!achados.isEmpty())
                {
                    lista->setCurrentItem(achados.first());
                    QTest::keyClick(lista, Qt::Key_Return);
                }
                return int(QDialog::Rejected);
            });
        menu->edtBuscaMenu->setText(scalar(QStringLiteral("SELECT caption_componente FROM componentes WHERE "
                                                          "classe_componente = '%1'")
                                               .arg(QLatin1String(classe))));
        QTest::keyClick(menu->edtBuscaMenu, Qt::Key_Return);
        return aberta<W>(classe);
    }
    template <class W> W *aberta(const char *classe)
    {
        auto *w = qobject_cast<W *>(forms::findOpenWindow(QString::fromLatin1(classe)));
        EXPECT_NE(w, nullptr) << classe;
        return w;
    }
    static void fecha(QWidget *w) { descarta(w); }

    // "title | text" of every message and question since the last call.
    QStringList ditos()
    {
        QStringList t;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message || s.what == ui::ScriptedDialogs::Shown::Question)
                t << s.title + QStringLiteral(" | ") + s.text;
        dialogs.clear();
        EXPECT_TRUE(dialogs.allAnswersUsed()) << str(t);
        return t;
    }
    static std::string str(const QStringList &l) { return l.join(u'\n').toStdString(); }

    // --- registries -----------------------------------------------------------------------------------------
    void parceiro(TfrmFornecCli &w, const QString &numero, bool cpf, const QString &nome)
    {
        w.btnNovoClick();
        w.cmbCnpjCpf->setCurrentIndex(cpf ? 1 : 0);
        w.mascaracnpjcpf();
        w.edtCnpjCpf->setText(numero);
        w.edtRazaoSocial->setText(nome);
        w.edtFantasia->setText(nome.left(20));
        w.edtEndereco->setText(cpf ? QStringLiteral("RUA DOS PINHEIROS") : QStringLiteral("RUA DAS INDUSTRIAS"));
        w.edtNumero->setText(QStringLiteral("1500"));
        w.edtBairro->setText(QStringLiteral("CENTRO"));
        w.edtCidade->setText(QStringLiteral("SAO PAULO"));
        w.cmbUF->setCurrentIndex(w.cmbUF->findText(QStringLiteral("SP")));
        w.cmbUFChange();
        w.edtCep->setText(QStringLiteral("01310100"));
        w.edtCodigoUF->setText(QStringLiteral("35"));
        w.edtCodMun->setText(QStringLiteral("50308"));
        w.edtTelefones->setText(QStringLiteral("1132325566"));
        w.edtPrazo1->setText(QStringLiteral("30"));
        w.edtPrazo2->setText(QStringLiteral("60"));
        w.edtDespesa->setText(QStringLiteral("02.01.01"));
        w.cmb_Regime->setCurrentIndex(2);
        if (!cpf)
        {
            w.ComboBox1->setCurrentIndex(0);
            w.edtInscricao->setText(QStringLiteral("110042490114"));
        }
        w.btnSalvarClick();
    }

    // --- catalog --------------------------------------------------------------------------------------------
    // A product of the family ARROZ TIO JOAO 5 KG, in both stores, with its barcode.
    void inclui(TfrmProdutosGrade &grade, const QString &complemento, const QString &ean, const QString &preco,
                bool daFamilia)
    {
        grade.btnNovoClick();
        auto *w = aberta<TfrmProdutosInclusao>("TfrmProdutosInclusao");
        ASSERT_NE(w, nullptr);
        w->Cb_IdentProd->setCurrentIndex(w->Cb_IdentProd->findText(QStringLiteral("ARROZ-12")));
        w->Cb_Marca->setCurrentIndex(w->Cb_Marca->findText(QStringLiteral("TIO JOAO-34")));
        w->Cb_IdentUnidade->setCurrentIndex(w->Cb_IdentUnidade->findText(QStringLiteral("QUILO-KG-0000007")));
        w->edt_QtdUnidade->setText(QStringLiteral("5"));
        w->edt_DescComplementar->setText(complemento);
        if (daFamilia)
            dialogs.answerYes(); // the family's data loaded, the new product linked to it
        w->btn_GeraDescricaoClick();
        // the family's members are linked by a click in their check column
        for (int r = 1; daFamilia && r < w->Grid_Vinculos->RowCount() && !w->Grid_Vinculos->Cells(0, r).isEmpty(); ++r)
            if (w->Grid_Vinculos->Cells(2, r) != u"OK")
                w->Grid_VinculosMouseDown(350, r);
        w->edt_Markup->setText(QStringLiteral("30"));
        w->edtIdCbs->setText(QStringLiteral("1"));
        w->edt_Peso_Liq->setText(QStringLiteral("5"));
        w->edt_Categoria->setText(QStringLiteral("01.02.03.04"));
        w->cmb_CstPisCof->setCurrentIndex(0);
        w->edt_CnpjFab->setText(Fornecedor);
        w->cb_Unidade->setCurrentIndex(0);
        w->edt_Fator->setText(QStringLiteral("1"));
        w->edt_NCM->setText(QStringLiteral("10063021"));
        w->cmb_Origem->setCurrentIndex(0);
        w->cmb_PerfilFiscal->setCurrentIndex(0);
        w->aplicaPerfilFiscal();
        w->edt_Cfop->setText(QStringLiteral("5102"));
        w->edt_PrecoPadrao->setText(preco);
        w->Grid_Ean->setRows(1,
                             {ean, "1", " Multiplica", " Proporc.", "0", "", "       Não", "0", "0", "", "       Sim"});
        dialogs.answerYes();
        w->btnSalvarClick();
        fecha(w);
    }

    // --- goods receipt --------------------------------------------------------------------------------------
    // The supplier's XML found by its key in the search folder and received in the store NORTE; the conference
    // gets the receipt date and is saved.
    void recebeXml()
    {
        QDir(home.path()).mkpath(QStringLiteral("XML"));
        const QString nota = notaDoFornecedor();
        QString erro;
        EXPECT_TRUE(TDFeSSL().Validar(nota, QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas/procNFe_v4.00.xsd"), erro))
            << erro.toStdString();
        testfiles::writeBytes(home.path() + "/XML/" + ChaveCompra + ".xml", nota.toUtf8());
        auto *w = peloMenu<TfrmImpNFe>("TfrmImpNFe");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        w->cmb_Loja->setCurrentIndex(item(w->cmb_Loja, QStringLiteral("02")));
        w->cmb_LojaChange();
        w->edtChaveNFe->setText(ChaveCompra);
        dialogs.answerYes(); // "Prossegue com a Importação ?"
        dialogs.answerModal(
            [this](QDialog *d)
            {
                auto *c = qobject_cast<TfrmNotaXMLEntra *>(d);
                if (!c)
                    return int(QDialog::Rejected);
                c->show();
                c->edt_Recebimento->setText(QStringLiteral("01/03/2026"));
                dialogs.answerYes(); // "Podemos Gravar a Nota ?"
                dialogs.answerNo();  // no mirror
                c->Btc2Click();
                return int(QDialog::Accepted);
            });
        w->img2Click();
    }

    // A note typed by hand at CENTRO: the supplier's paper note 789 of 11 March, received on the 12th, of boxes of
    // six bags; paid in two installments.
    void notaDigitada()
    {
        auto *w = peloMenu<TfrmNotaEntrada>("TfrmNotaEntrada");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        QChar enter(13);
        w->cmb_Loja->setCurrentIndex(item(w->cmb_Loja, QStringLiteral("01")));
        w->cmb_LojaChange();
        w->edt_CnpjFab->setText(Fornecedor);
        w->edt_CnpjFabKeyPress(w->edt_CnpjFab, enter);
        // number and series filled with zeros as the clerk leaves them, the series by Enter
        w->edt_Nota->setText(QStringLiteral("789"));
        w->RotZer(w->edt_Nota);
        w->edt_Serie->setText(QStringLiteral("1"));
        w->edt_SerieKeyPress(w->edt_Serie, enter);
        w->edt_Modelo->setText(QStringLiteral("01"));
        w->edt_Emissao->setText(QStringLiteral("11/03/2026"));
        w->edt_Recebimento->setText(QStringLiteral("12/03/2026"));
        w->edt_TotalNota->setText(QStringLiteral("600,00"));
        w->edt_BaseIcms->setText(QStringLiteral("600,00"));
        w->edt_ValIcms->setText(QStringLiteral("108,00"));
        w->cmb_Pg->setCurrentIndex(1);
        dialogs.answerModal(
            [](QDialog *d)
            {
                auto *p = static_cast<TfrmParcelamento *>(d);
                const char *parcelas[][3] = {{"01", "11/04/2026", "300,00"}, {"02", "11/05/2026", "300,00"}};
                for (int i = 0; i < 2; ++i)
                    for (int c = 0; c < 3; ++c)
                        p->StringGrid->setCells(c, i + 1, QString::fromLatin1(parcelas[i][c]));
                p->cbCondicao->setCurrentIndex(0);
                return 1;
            });
        w->cmb_PgKeyPress(w->cmb_Pg, enter);
        w->ColorButton1Click();
        // 5 boxes of 6 bags of TIPO 1 at 120,00 a box
        w->edt_IdProd->setText(produto(EanTipo1));
        w->edt_IdProdKeyPress(w->edt_IdProd, enter);
        w->edt_Cfop->setText(QStringLiteral("5102"));
        w->edt_Origem->setText(QStringLiteral("0"));
        w->edt_Cst->setText(QStringLiteral("00"));
        w->edt_QtdEmb->setText(QStringLiteral("6"));
        w->edt_Qtde->setText(QStringLiteral("5"));
        w->edt_QtdeKeyPress(w->edt_Qtde, enter);
        w->edt_TotItem->setText(QStringLiteral("600,00"));
        w->edt_Ncm->setText(QStringLiteral("10063021"));
        w->edt_Bicms->setText(QStringLiteral("600,00"));
        w->edt_PerIcms->setText(QStringLiteral("18"));
        w->edt_VlIcms->setText(QStringLiteral("108,00"));
        w->edt_VlSt->setText(QStringLiteral("0"));
        w->edt_VlIPI->setText(QStringLiteral("0"));
        dialogs.answerYes(); // "Podemos Incluir ?"
        w->btc_IncItemClick();
        dialogs.answerModal([](QDialog *) { return 0; }); // the costs summary
        dialogs.answerYes();                              // "Podemos Gravar a Nota ?"
        dialogs.answerNo();                               // no mirror
        w->ColorButton2Click();
        fecha(w);
    }
    // CENTRO's electricity bill of March typed in the bills window: 150 kWh for 100,00 with ICMS 18,00 on the
    // whole, PIS 1,65 % and COFINS 7,6 % (CST 01), paid at sight on 10 April; the window closes itself once saved.
    void contaDeLuz()
    {
        auto *w = peloMenu<TfrmItensSped>("TfrmItensSped");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        QChar enter(13);
        w->cb_Loja->setCurrentIndex(item(w->cb_Loja, QStringLiteral("01")));
        w->cb_LojaChange();
        w->edt_CnpjFab->setText(Energia);
        w->edt_CnpjFabKeyPress(w->edt_CnpjFab, enter);
        w->edt_Nota->setText(QStringLiteral("4567"));
        w->RotZer(w->edt_Nota);
        w->edt_Serie->setText(QStringLiteral("1"));
        w->edt_SerieKeyPress(w->edt_Serie, enter);
        w->edt_TipoNota->setText(QStringLiteral("1"));
        w->edt_TipoNotaKeyPress(w->edt_TipoNota, enter);
        w->edt_Emissao->setText(QStringLiteral("300326"));
        w->edt_EmissaoKeyPress(w->edt_Emissao, enter);
        w->edt_Recebimento->setText(QStringLiteral("310326"));
        w->edt_EmissaoKeyPress(w->edt_Recebimento, enter);
        w->edt_BaseIcms->setText(QStringLiteral("100,00"));
        w->edt_ValIcms->setText(QStringLiteral("18,00"));
        w->edt_Encargos->setText(QStringLiteral("0"));
        w->edt_TotalNota->setText(QStringLiteral("100,00"));
        w->cmb_Pg->setCurrentIndex(0);
        dialogs.answerModal(
            [](QDialog *d)
            {
                auto *p = static_cast<TfrmParcelamento *>(d);
                p->StringGrid->setCells(0, 1, QStringLiteral("01"));
                p->StringGrid->setCells(1, 1, QStringLiteral("10/04/2026"));
                p->StringGrid->setCells(2, 1, QStringLiteral("100,00"));
                p->cbCondicao->setCurrentIndex(0);
                return 1;
            });
        w->cmb_PgKeyPress(w->cmb_Pg, enter);
        w->ColorButton1Click();
        // the bill's single item, without a product: the supplier's CFOP, the quantity, the rates
        w->edt_Origem->setText(QStringLiteral("0"));
        w->edt_Cst->setText(QStringLiteral("00"));
        w->edt_Cfop->setText(QStringLiteral("5253"));
        w->edt_Qtde->setText(QStringLiteral("150,00"));
        w->edt_PerIcms->setText(QStringLiteral("18,00"));
        // Enter in the total and in each rate (the handler swallows the key it handles)
        const auto tecla = [w](QLineEdit *campo)
        {
            QChar k(13);
            w->edt_TotItemKeyPress(campo, k);
        };
        tecla(w->edt_TotItem);
        w->edt_perpis->setText(QStringLiteral("1,65"));
        tecla(w->edt_perpis);
        w->edt_percofins->setText(QStringLiteral("7,6"));
        tecla(w->edt_percofins);
        dialogs.answerYes(); // "Podemos Gravar a Nota ?"
        QPointer<TfrmItensSped> guarda(w);
        w->ColorButton2Click();
        if (guarda)
            fecha(guarda);
    }

    // Two boxes of the typed note go back to the supplier by a return NF-e of CENTRO.
    void devolve()
    {
        auto *j = peloMenu<TfrmNFeDevolucao>("TfrmNFeDevolucao");
        ASSERT_NE(j, nullptr);
        dialogs.clear();
        j->cb_Loja->setCurrentIndex(item(j->cb_Loja, QStringLiteral("01")));
        j->edt_CnpjFab->setText(Fornecedor);
        QTest::keyClick(j->edt_CnpjFab, Qt::Key_Return);
        j->Btc1->click();
        dialogs.answerModal(
            [this](QDialog *d)
            {
                auto &notas = *static_cast<TConsNFeFornecBase *>(d);
                notas.show();
                for (int r = 1; r < notas.Grid_Item->RowCount(); ++r)
                    if (notas.Grid_Item->Rows(r).join(u'|').contains(QLatin1String("789")))
                        notas.Grid_Item->setRow(r);
                dialogs.answerYes(); // "Deseja Selecionar Itens dessa Nota ?"
                dialogs.answerModal(
                    [](QDialog *i)
                    {
                        auto &itens = *static_cast<TfrmConsNFeItens *>(i);
                        itens.show();
                        itens.Marca(1);
                        itens.close();
                        return int(QDialog::Accepted);
                    });
                notas.Grid_ItemDblClick();
                return notas.result();
            });
        j->Btc4->click();
        // two boxes instead of five
        j->Grid_Item->setFocus();
        j->Grid_Item->setRow(1);
        j->Grid_Item->setCol(2);
        QTest::keyClick(j->Grid_Item, Qt::Key_Backspace);
        QTest::keyClick(j->Grid_Item, '2');
        QTest::keyClick(j->Grid_Item, Qt::Key_Return);
        autoriza(*j);
        dialogs.answerYes(); // "Podemos Enviar para Receita ?"
        dialogs.answerYes(); // "Podemos Gerar e Transmitir a NFe ?"
        QPointer<TfrmNFeDevolucao> guarda(j);
        j->Btc_EnviaReceita->click();
        if (guarda)
            fecha(guarda);
    }

    // --- finance --------------------------------------------------------------------------------------------
    // A title picker searched over every store from March to May and every title marked.
    static void marcaTudo(finance::pagamentos::TfrmSelecaoTitulos *p)
    {
        testsupport::mostra(*p);
        p->cmbLojas->setCurrentIndex(item(p->cmbLojas, QStringLiteral("00")));
        p->cmbLojasChange();
        p->edtDataIni->setText(QStringLiteral("010326"));
        p->edtDataFim->setText(QStringLiteral("310526"));
        p->Btc1Click();
        p->marcaTodos(true);
    }
    // The bank account, document and history code of a settlement.
    template <class W> static void conta(W &w, const char *doc, const char *historico)
    {
        w.edtBanco->setText(QStringLiteral("0001"));
        w.edtAgencia->setText(QStringLiteral("01234"));
        w.edtConta->setText(QStringLiteral("00000012345"));
        w.edtDoc->setText(QString::fromLatin1(doc));
        w.cmbLanctos->setCurrentIndex(item(w.cmbLanctos, QString::fromLatin1(historico)));
    }
    // Every open payable authorised, then paid in one batch.
    void pagaFornecedor(const QDateTime &quando)
    {
        auto *a = peloMenu<TfrmAutorizaPagto>("TfrmAutorizaPagto");
        ASSERT_NE(a, nullptr);
        dialogs.clear();
        a->agora = [quando] { return quando; };
        marcaTudo(a);
        dialogs.answerYes();
        a->Btc2Click();
        fecha(a);
        auto *w = peloMenu<TfrmBaixaContasMult>("TfrmBaixaContasMult");
        ASSERT_NE(w, nullptr);
        w->agora = [quando] { return quando; };
        testsupport::mostra(*w);
        dialogs.answerModal(
            [](QDialog *d)
            {
                marcaTudo(static_cast<TfrmSelecionaPagto *>(d));
                return 0;
            });
        w->btcSelecionaClick();
        conta(*w, "00000101", "0010");
        w->edtDespesa->setText(QStringLiteral("02.01.01"));
        dialogs.answerYes(); // "Confirma a Gravação ?"
        w->btcSubstituiClick();
        dialogs.answerYes(); // "Podemos Baixar o Título ?"
        w->btcBaixaClick();
        fecha(w);
    }
    // The CPF customer pays both installments of the sale.
    void recebeCliente(const QDateTime &quando)
    {
        auto *w = peloMenu<TfrmBaixaRecebCli>("TfrmBaixaRecebCli");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        w->agora = [quando] { return quando; };
        testsupport::mostra(*w);
        w->edtCnpj->setText(Cliente);
        w->edtCnpjEnter();
        dialogs.answerModal(
            [](QDialog *d)
            {
                marcaTudo(static_cast<TfrmSelecionaRecCli *>(d));
                return 0;
            });
        w->btcConsultaClick();
        // the sale's titles carry no revenue: the clerk types it on each
        for (int r = 1; r < w->StringGrid->RowCount(); ++r)
            if (w->StringGrid->Cells(1, r).trimmed().size() > 2)
                w->StringGrid->setCells(8, r, QStringLiteral("01.01.01"));
        conta(*w, "00000102", "0030");
        dialogs.answerYes(); // "Podemos Baixar o Título ?"
        w->btcBaixaClick();
        fecha(w);
    }
    // The card operator pays the card sale, less its fee.
    void recebeCartoes(const QDateTime &quando)
    {
        auto *w = peloMenu<TfrmBaixaRecebCartoes>("TfrmBaixaRecebCartoes");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        w->agora = [quando] { return quando; };
        testsupport::mostra(*w);
        dialogs.answerModal(
            [](QDialog *d)
            {
                marcaTudo(static_cast<TfrmSelecionaCartoes *>(d));
                return 0;
            });
        w->btcConsultaClick();
        w->edtDoc->setText(QStringLiteral("00000103"));
        w->cmbLanctos->setCurrentIndex(item(w->cmbLanctos, QStringLiteral("0020")));
        dialogs.answerYes(); // "Podemos Baixar o Título ?"
        w->btcBaixaClick();
        fecha(w);
    }
    // The bank's statement of March read and paired with the month's entries.
    void concilia(const QStringList &transacoes)
    {
        QString ofx = QStringLiteral("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\n"
                                     "ENCODING:USASCII\r\nCHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\n"
                                     "NEWFILEUID:NONE\r\n\r\n<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<TRNUID>1\n<STMTRS>\n"
                                     "<CURDEF>BRL\n<BANKACCTFROM>\n<BANKID>001\n<BRANCHID>1234\n<ACCTID>1234-12345\n"
                                     "<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n<DTSTART>20260301\n"
                                     "<DTEND>20260331\n");
        for (const QString &t : transacoes)
        {
            const QStringList f = t.split(u'|'); // type, date, amount, id, document, memo
            ofx += "<STMTTRN>\n<TRNTYPE>" + f[0] + "\n<DTPOSTED>" + f[1] + "\n<TRNAMT>" + f[2] + "\n<FITID>" + f[3] +
                   "\n<CHECKNUM>" + f[4] + "\n<MEMO>" + f[5] + "\n</STMTTRN>\n";
        }
        ofx += "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>0.00\n<DTASOF>20260331\n</LEDGERBAL>\n</STMTRS>\n"
               "</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
        const QString arquivo = home.path() + "/extrato-marco.ofx";
        testfiles::writeBytes(arquivo, ofx.toLatin1());
        auto *w = peloMenu<TfrmBcoConcilia>("TfrmBcoConcilia");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        w->cmb_Loja->setCurrentIndex(item(w->cmb_Loja, QStringLiteral("01")));
        w->edtBanco->setText(QStringLiteral("1"));
        w->edtAgencia->setText(QStringLiteral("1234"));
        w->edtConta->setText(QStringLiteral("12345"));
        w->edtInicial->setText(QStringLiteral("01/03/2026"));
        w->edtFinal->setText(QStringLiteral("31/03/2026"));
        w->btcExtratoClick();
        EXPECT_TRUE(w->importa(arquivo));
        dialogs.answerYes();
        w->btcGravaClick();
        fecha(w);
    }

    // --- SPED -----------------------------------------------------------------------------------------------
    // The month's file of a store through its window (March 2026, no inventory); answers the file's lines.
    template <class W> QStringList sped(const char *classe, const QString &loja, const QString &nome)
    {
        const QString arquivo = sped::pastaSped() + nome;
        QFile::remove(arquivo);
        auto *w = peloMenu<W>(classe);
        EXPECT_NE(w, nullptr);
        if (!w)
            return {};
        dialogs.clear();
        w->cb_Loja->setCurrentIndex(item(w->cb_Loja, loja));
        w->cbMeses->setCurrentIndex(2);
        w->cbAno->setCurrentIndex(item(w->cbAno, QStringLiteral("2026")));
        dialogs.answerYes();
        w->Btc3Click();
        fecha(w);
        return QString::fromLatin1(testfiles::readBytes(arquivo)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The lines of a register.
    static QStringList registros(const QStringList &linhas, const QString &reg)
    {
        QStringList out;
        for (const QString &l : linhas)
            if (l.startsWith(u'|' + reg + u'|'))
                out << l;
        return out;
    }

    // --- prices and offers -----------------------------------------------------------------------------------
    QString produto(const QString &ean) { return scalar("SELECT id_prod FROM ean WHERE ean = '" + ean + "'"); }
    // The sale price of the product typed in every store's row and saved for its family.
    void novoPrecoDaFamilia(const QString &id, const char *preco)
    {
        auto *w = peloMenu<TfrmAltPrecosProd>("TfrmAltPrecosProd");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        w->edt_IdProd->setText(id);
        w->edt_IdProdEnter();
        for (int r = 1; r < w->StringGrid->RowCount() && !w->StringGrid->Cells(0, r).isEmpty(); ++r)
        {
            w->entraLinha(r);
            for (const char *c = preco; *c; ++c)
                w->teclaGrade(0, QString(QChar::fromLatin1(*c)));
            w->teclaGrade(Qt::Key_Return, QStringLiteral("\r"));
        }
        dialogs.answerYes();
        dialogs.answerYes(); // the linked family too
        w->Btc2Click();
        fecha(w);
    }
    // An offer for every store on the product and its family, from `inicio` to `fim`.
    void oferta(const QString &ean, const QString &inicio, const QString &fim, const QString &preco)
    {
        auto *cons = peloMenu<TfrmOfertasCons>("TfrmOfertasCons");
        ASSERT_NE(cons, nullptr);
        dialogs.clear();
        cons->btnNovoClick();
        auto *w = forms::aberta<TfrmOfertasInc>();
        ASSERT_NE(w, nullptr);
        testsupport::mostra(*w);
        w->cmbLojas->setCurrentIndex(item(w->cmbLojas, QStringLiteral("00")));
        w->cmbLojasChange();
        w->cmbTipo->setCurrentIndex(0);
        w->edtDescOferta->setText(QStringLiteral("SEMANA DO ARROZ"));
        w->edtDataIni->setText(inicio);
        w->edtDataFim->setText(fim);
        w->edtCodigoBarras->setText(ean);
        dialogs.answerYes(); // see the family
        dialogs.answerModal(
            [](QDialog *d)
            {
                static_cast<TfrmBuscaFam *>(d)->pIncluiFamilia = true;
                return 0;
            });
        w->edtCodigoBarrasEnter();
        w->edtPromocao->setText(preco);
        dialogs.answerYes(); // the whole family
        w->btcConsultaClick();
        w->Btc2Click();
        fecha(w);
        fecha(cons);
    }

    // The offer switch of the day's first login: the items entering and leaving their offer today are listed
    // and their prices switched, as the login does before the menu.
    void trocaDeOfertasDoLogin()
    {
        const QString hoje = relogio::hoje().toString(QStringLiteral("yyMMdd"));
        const std::pair<const char *, const char *> trocas[] = {
            {"E", "SELECT count(*) FROM itensoferta i JOIN grupoofertas o ON id_grupooferta_fk = id_oferta "
                  "WHERE '%1' >= i.data_ini AND i.ini_real = ' ' AND o.tipo <> 6"},
            {"S", "SELECT count(*) FROM itensoferta i JOIN grupoofertas o ON id_grupooferta_fk = id_oferta "
                  "WHERE i.data_fim < '%1' AND i.fim_real = ' ' AND o.tipo <> 6"}};
        for (const auto &[tipo, sql] : trocas)
        {
            const int itens = scalar(QString::fromLatin1(sql).arg(hoje)).toInt();
            if (itens == 0)
                continue;
            const auto classe = forms::findClass(QStringLiteral("TfrmOfertas"));
            ASSERT_TRUE(classe.has_value());
            std::unique_ptr<QWidget> w(classe->create(menu.get(), meios()));
            janelas::como<janelas::IOfertas>(w.get())->defineOfertas(QString::fromLatin1(tipo), itens);
            testsupport::mostra(*w);
        }
    }

    // --- terminals ------------------------------------------------------------------------------------------
    // NORTE's terminal 001 and the store's two exchange folders.
    void terminais()
    {
        QDir(home.path()).mkpath(QStringLiteral("leitura"));
        QDir(home.path()).mkpath(QStringLiteral("gravacao"));
        leitura = home.path() + QStringLiteral("/leitura");
        gravacao = home.path() + QStringLiteral("/gravacao");
        exec("UPDATE lojas SET leitura = '" + leitura + "/', gravacao = '" + gravacao +
             "/' WHERE id_loja = 2;"
             "INSERT INTO pdv_loja (id_loja, numpdv, ultcomunica, datacarga, horacarga) VALUES (2, 1, NULL, NULL, "
             "NULL)");
        testfiles::writeBytes(gravacao + "/Config_Tarvela-001.Ini",
                              "[EMITENTE]\r\nEmit_Cnpj=" + CnpjNorte.toLatin1() + "\r\n[TEF]\r\nTemTEF=1\r\n");
    }
    void cargaDosTerminais(const QDateTime &quando)
    {
        auto *w = peloMenu<TfrmCargaPdvMono>("TfrmCargaPdvMono");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        w->agora = [quando] { return quando; };
        w->Ck_Clientes->setChecked(false);
        w->cb_Lojas->setCurrentIndex(item(w->cb_Lojas, QStringLiteral("02")));
        w->cb_LojasChange();
        dialogs.answerYes();
        w->Btc1Click();
        fecha(w);
    }
    // The load's product lines of a barcode.
    QStringList linhasDaCarga(const QString &ean) const
    {
        QStringList out;
        for (const QString &l : QString::fromLatin1(testfiles::readBytes(leitura + "/Tarvela_Prod.Txt")).split("\r\n"))
            if (l.startsWith(ean))
                out << l;
        return out;
    }

    // The files of terminal 001 of NORTE for a business date: coupons, the signed NFC-e of each sale, cash events
    // and day closing.
    void diaDoTerminal(const QDate &data, const QList<Cupom> &cupons)
    {
        const QString yymmdd = data.toString("yyMMdd"), br = data.toString("dd/MM/yyyy");
        const QString pasta = gravacao + u'/' + yymmdd;
        QDir().mkpath(pasta);
        QStringList linhas, flash{"F" + br + "07:00:00C" + direita("100,00", 10) + u' ' + esquerda("MARIA", 25) +
                                  esquerda("JOSE", 25) + "001" + esquerda("Fundo de Troco", 17)};
        for (const Cupom &c : cupons)
        {
            const QString numero = QString::number(c.numero).rightJustified(9, u'0');
            const QString chave =
                chaveCom("35" + data.toString("yyMM") + CnpjNorte + "65001" + numero + "1" + "42540505");
            linhas << esquerda("0000H" + numero + yymmdd + c.hora + c.hora + chave + "-nf-ATV" + c.total, 103);
            int seq = 0;
            for (const auto &[ean, desc, preco, qtd, total] : c.itens)
                linhas << QString::number(++seq).rightJustified(4, u'0') + "V" + ean + esquerda(desc, 40) +
                              direita(preco, 10) + direita(qtd, 10) + direita(total, 10) + "000 18,0510201";
            const QString nomeFin = c.finalizadora == "001" ? "Dinheiro" : "CARTAO CREDITO";
            linhas << esquerda("9997LValor Total Pago" + direita(c.total, 14), 103)
                   << esquerda("9998F" + c.finalizadora + esquerda(nomeFin, 17) + direita(c.total, 10), 103)
                   << esquerda("9999TTroco" + direita("0,00", 25) + numero + " Op.MARIA                 Sp.JOSE", 103);
            flash << "P" + br + c.hora + "C" + direita(c.total, 10) + u' ' + esquerda("MARIA", 25) +
                         esquerda("JOSE", 25) + c.finalizadora + esquerda(nomeFin, 17) + "Venda Cupom: " + numero;
            const QString xml = nfceDoTerminal(data, c, chave, c.numero);
            // what the authority accepts: the schema of an authorised note
            QString erro;
            EXPECT_TRUE(TDFeSSL().Validar(xml, QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas/procNFe_v4.00.xsd"), erro))
                << erro.toStdString();
            testfiles::writeBytes(pasta + u'/' + chave + "-001-nf.xml", xml.toUtf8());
        }
        testfiles::writeBytes(pasta + "/Cupons_" + yymmdd + "_001.Log", (linhas.join("\r\n") + "\r\n").toLatin1());
        testfiles::writeBytes(pasta + "/Flash-" + yymmdd + "-001.Log", (flash.join("\r\n") + "\r\n").toLatin1());
        testfiles::writeBytes(pasta + "/Z-" + yymmdd + "-001.Log",
                              ("REDUCAO Z - CAIXA 001\r\nMOVIMENTO " + br + "\r\n").toLatin1());
    }
    void recebeVendas(const QDateTime &quando, const QString &data)
    {
        auto *w = peloMenu<TfrmRecePDV_Mono>("TfrmRecePDV_Mono");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        w->agora = [quando] { return quando; };
        w->cb_Lojas->setCurrentIndex(item(w->cb_Lojas, QStringLiteral("02")));
        w->cb_LojasChange();
        w->edt_Inicial->setText(data);
        w->edt_InicialKeyPress();
        dialogs.answerYes();
        w->Btc1Click();
        fecha(w);
    }
    void fimDoDia(const QDateTime &quando, const QString &data)
    {
        auto *w = peloMenu<TfrmFimDia>("TfrmFimDia");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        w->agora = [quando] { return quando; };
        w->cb_Lojas->setCurrentIndex(item(w->cb_Lojas, QStringLiteral("02")));
        w->edt_Inicial->setText(data);
        dialogs.answerYes();
        w->Btc1Click();
        fecha(w);
    }
    // The financial closing of NORTE's terminal 001 for the date: each tender's amount as the terminal counted it.
    void fechamentoFinanceiro(const QDateTime &quando, const QString &data)
    {
        auto *w = peloMenu<TfrmFechaFin>("TfrmFechaFin");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        w->agora = [quando] { return quando; };
        w->cmbLojas->setCurrentIndex(item(w->cmbLojas, QStringLiteral("02")));
        w->cmbLojasChange();
        w->edtData->setText(data);
        w->edtCaixa->setText(QStringLiteral("1"));
        EXPECT_TRUE(w->Btc1Click());
        dialogs.answerYes(); // "Deseja fechar o Movimento ?"
        EXPECT_TRUE(w->ColorButton1Click());
        fecha(w);
    }

    // --- issued NF-e -----------------------------------------------------------------------------------------
    // Store CENTRO issues with the test certificate (re-packed under a password the scrambler keeps) through the
    // SEFAZ stand-in, its numbering at 1, with the print templates and the approximate-tax table beside the program.
    void preparaEmissao()
    {
        const QString fixtures = qEnvironmentVariable("VELQUOR_FIXTURES");
        QFile::copy(fixtures + "/nfe/issuing/Impostometro-SP.Csv", home.path() + "/Impostometro-SP.Csv");
        QDir().mkpath(home.path() + "/Relatorios");
        for (const char *modelo : {"DANFeRetrato.fr3", "EVENTOS.fr3", "INUTILIZACAO.fr3"})
            QFile::copy(QStringLiteral(VELQUOR_RESOURCES_DIR "/Relatorios/") + QLatin1String(modelo),
                        home.path() + "/Relatorios/" + QLatin1String(modelo));
        sefaz = std::make_unique<testsefaz::SefazStandIn>();
        sefaz->escreverTabela(home.path() + "/DOVaNFeServicos.ini");
        exec(QStringLiteral("UPDATE lojas SET senhacert = '%1', validade = '31/12/2030', caminho = '%2', "
                            "serie_atual = '001', serie = '' WHERE id_loja = 1;"
                            "INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, status) VALUES "
                            "('01001000000000', 1, 0, 1, '100');"
                            "DELETE FROM conf_nfe;"
                            "INSERT INTO conf_nfe (tipreg, ssllib, cryptlib, httplib, xmlsignlib, sssltype, ambiente, "
                            "aguardar, tentativas, intervalo, timeout, versaodf, exibeerschema, salvar, salva2, "
                            "tipodanfe, pathnfe, pathschemas) VALUES (8, 1, 1, 3, 1, 5, 1, 3000, 3, 4000, 9000, 3, 1, "
                            "0, 0, 0, '%3', '%4');"
                            "INSERT INTO cfop (id_cfop, desccfop) VALUES ('5102', 'Venda'), ('5202', 'Devolucao'), "
                            "('1102', 'Compra') ON CONFLICT DO NOTHING")
                 .arg(dm.EncryptSTR(SenhaLoja, 0), repacota(), home.path() + "/xml", VELQUOR_RESOURCES_DIR "/Schemas"));
        DataModuloDbTest::configuracao().pisReal = Money::fromRaw(16500);
        DataModuloDbTest::configuracao().cofReal = Money::fromRaw(76000);
    }
    // The authority authorises the note the window sends; the DANFE goes to a PDF.
    void autoriza(TEmissaoSaida &j)
    {
        auto anterior = j.DOVaNFe1.OnStatusChange;
        j.DOVaNFe1.OnStatusChange = [this, &j, anterior]
        {
            j.DOVaNFe1.SSL().CaBundle = testsefaz::certificados().caPem;
            if (anterior)
                anterior();
            if (j.DOVaNFe1.Status() != stNFeRecepcao || j.DOVaNFe1.NotasFiscais().Count() == 0)
                return;
            const QString chave = j.DOVaNFe1.NotasFiscais()[0].NumID();
            const QString digest = j.DOVaNFe1.NotasFiscais()[0].NFe().signature.DigestValue;
            testsefaz::RespostaSefaz r;
            r.tipo = testsefaz::RespostaSefaz::Corpo;
            r.corpo =
                QStringLiteral(
                    "<retEnviNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                    "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>"
                    "2026-03-10T10:00:00-03:00</dhRecbto><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"
                    "<verAplic>SP_NFE_PL009_V4</verAplic><chNFe>%2</chNFe><dhRecbto>2026-03-10T10:00:00-03:00"
                    "</dhRecbto><nProt>135270000012345</nProt><digVal>%3</digVal><cStat>100</cStat><xMotivo>"
                    "Autorizado o uso da NF-e</xMotivo></infProt></protNFe></retEnviNFe>")
                    .arg(Ns, chave, digest);
            sefaz->roteirizar(r);
        };
        j.DOVaNFeDANFEFR1.MostraPreview = false;
        j.DOVaNFeDANFEFR1.FDOVaNFeFRClass().Report().printOptions.outputFileName = home.path() + "/danfe.pdf";
        dialogs.answerModal([](QDialog *) { return int(QDialog::Accepted); });
    }
    // A sale NF-e of CENTRO to the CPF customer: the items (product, quantity, unit price) and the installments
    // (days ahead, value), sent and authorised.
    void vendaNFe(const QList<std::tuple<QString, QString, QString>> &itens,
                  const std::vector<std::pair<int, QString>> &prestacoes)
    {
        auto *j = peloMenu<TfrmNFeVendas>("TfrmNFeVendas");
        ASSERT_NE(j, nullptr);
        dialogs.clear();
        j->cb_Loja->setCurrentIndex(item(j->cb_Loja, QStringLiteral("01")));
        j->edt_CnpjFab->setText(Cliente);
        QTest::keyClick(j->edt_CnpjFab, Qt::Key_Return);
        j->Btc1->click();
        for (const auto &[id, qtde, preco] : itens)
        {
            j->edt_IdProd->setText(id);
            QTest::keyClick(j->edt_IdProd, Qt::Key_Return);
            j->edt_QtdEmb->setText(QStringLiteral("1"));
            j->edt_Qtde->setText(qtde);
            QTest::keyClick(j->edt_Qtde, Qt::Key_Return);
            j->edt_CustUnit->setText(preco);
            QTest::keyClick(j->edt_CustUnit, Qt::Key_Return);
            QTest::keyClick(j->edt_PerIcms, Qt::Key_Return);
            dialogs.answerYes();
            j->Btc5->click();
        }
        j->cb_Pg->setCurrentIndex(1);
        dialogs.answerModal(
            [&prestacoes, this](QDialog *d)
            {
                auto &p = *static_cast<TfrmParcelamentoR *>(d);
                p.show();
                p.edt_Parcelas->setText(QString::number(prestacoes.size()));
                for (const auto &[dias, valor] : prestacoes)
                {
                    p.edt_Vencimento->setText(relogio::hoje().addDays(dias).toString(QStringLiteral("ddMMyy")));
                    QTest::keyClick(p.edt_Vencimento, Qt::Key_Return);
                    p.edt_Valor->setText(valor);
                    p.Btn_Inclui->click();
                }
                dialogs.answerYes();
                p.Btn_Grava->click();
                return p.result();
            });
        j->Btc4->click();
        autoriza(*j);
        dialogs.answerYes(); // "Podemos Gerar e Transmitir a NFe ?"
        QPointer<TfrmNFeVendas> guarda(j);
        j->Btc_EnviaReceita->click();
        if (guarda)
            fecha(guarda);
    }
    // The store's note of that number cancelled at the authority.
    void cancela(const QString &numero)
    {
        const QString chave = scalar("SELECT chave FROM nfe_lojas WHERE num_nfe = " + numero + " AND id_loja = 1");
        const QString evento =
            QStringLiteral(
                "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic>"
                "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
                "<chNFe>%1</chNFe><tpEvento>110111</tpEvento><xEvento>Registrado</xEvento><nSeqEvento>1"
                "</nSeqEvento><dhRegEvento>2026-03-10T11:20:30-03:00</dhRegEvento><nProt>135270000099999"
                "</nProt></infEvento></retEvento>")
                .arg(chave);
        testsefaz::RespostaSefaz r;
        r.tipo = testsefaz::RespostaSefaz::Corpo;
        r.corpo = QStringLiteral("<retEnvEvento xmlns=\"%1\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
                                 "<verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>128</cStat>"
                                 "<xMotivo>Lote de Evento Processado</xMotivo>%2</retEnvEvento>")
                      .arg(Ns, evento);
        sefaz->roteirizar(r);
        auto *w = peloMenu<TfrmNFeCancelamento>("TfrmNFeCancelamento");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        w->DOVaNFe1.SSL().CaBundle = testsefaz::certificados().caPem;
        w->DOVaNFeDANFEFR1.MostraPreview = false;
        w->DOVaNFeDANFEFR1.FDOVaNFeFRClass().Report().printOptions.outputFileName = home.path() + "/evento.pdf";
        w->cb_Loja->setCurrentIndex(item(w->cb_Loja, QStringLiteral("01")));
        w->edt_Nota->setText(numero.rightJustified(9, u'0'));
        w->edt_Serie->setText(QStringLiteral("001"));
        w->mm_Texto->setPlainText(QStringLiteral("Venda lancada em duplicidade"));
        dialogs.answerYes();
        w->Btc1Click();
        fecha(w);
    }
    // The client PFX re-packed under SenhaLoja.
    QString repacota()
    {
        const auto &cert = testsefaz::certificados();
        const QByteArray dados = testfiles::readBytes(cert.clientePfx);
        const unsigned char *p = reinterpret_cast<const unsigned char *>(dados.constData());
        PKCS12 *p12 = d2i_PKCS12(nullptr, &p, dados.size());
        EVP_PKEY *chavePriv = nullptr;
        X509 *x509 = nullptr;
        STACK_OF(X509) *cadeia = nullptr;
        PKCS12_parse(p12, cert.senha.constData(), &chavePriv, &x509, &cadeia);
        PKCS12 *novo = PKCS12_create(SenhaLoja.toLatin1().constData(), nullptr, chavePriv, x509, cadeia, 0, 0, 0, 0, 0);
        unsigned char *saida = nullptr;
        const int n = i2d_PKCS12(novo, &saida);
        const QString nome = home.path() + QStringLiteral("/loja.pfx");
        testfiles::writeBytes(nome, QByteArray(reinterpret_cast<const char *>(saida), n));
        OPENSSL_free(saida);
        PKCS12_free(novo);
        PKCS12_free(p12);
        EVP_PKEY_free(chavePriv);
        X509_free(x509);
        sk_X509_pop_free(cadeia, X509_free);
        return nome;
    }

    inline static const QString SenhaLoja = QStringLiteral("Senha123");
    inline static const QString Ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
    std::unique_ptr<testsefaz::SefazStandIn> sefaz;
    QTemporaryDir home;
    QString leitura, gravacao;
    int idUsuario = 0;

private:
    QByteArray m_home;
};

TEST_F(MesDaLoja, OneStoresMonthEndToEnd)
{
    // 1 March: the buyer registers the supplier and the customer of the month
    {
        const relogio::Fixo dia{QDate(2026, 3, 1)};
        auto *w = peloMenu<TfrmFornecCli>("TfrmFornecCli");
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        parceiro(*w, Fornecedor, false, QStringLiteral("DISTRIBUIDORA EXEMPLO LTDA"));
        parceiro(*w, Cliente, true, QStringLiteral("MARIA DA SILVA"));
        EXPECT_EQ(ditos(), (QStringList{"Cadastro fornecedores/clientes | Registro gravado com sucesso.",
                                        "Cadastro fornecedores/clientes | Registro gravado com sucesso."}));
        EXPECT_EQ(scalar("SELECT string_agg(id_cnpj || ' ' || crt, ', ' ORDER BY id_cnpj) FROM fornecclientes"),
                  Fornecedor + " 2, " + Cliente + " 2");
        fecha(w);
    }
    // 1 March: two products of one family, in both stores
    {
        const relogio::Fixo dia{QDate(2026, 3, 1)};
        auto *grade = peloMenu<TfrmProdutosGrade>("TfrmProdutosGrade");
        ASSERT_NE(grade, nullptr);
        dialogs.clear();
        inclui(*grade, QStringLiteral("TIPO 1"), EanTipo1, QStringLiteral("25,90"), false);
        EXPECT_EQ(ditos(), (QStringList{"Confirmação | Confirma Gravação ?",
                                        "Inclusão de Produtos / Lojas | Produto incluído com Sucesso"}));
        inclui(*grade, QStringLiteral("PARBOILIZADO"), EanParboilizado, QStringLiteral("27,90"), true);
        EXPECT_EQ(ditos(),
                  (QStringList{"Confirmação | Existem produtos similares ao que está sendo cadastrado.\r    Deseja "
                               "carregar as informações destes produtos?",
                               "Confirmação | Confirma Gravação ?",
                               "Inclusão de Produtos / Lojas | Produto incluído com Sucesso"}));
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_produto, descricao, familia, grupo_familia), '; ' "
                         "ORDER BY id_produto) FROM produtos"),
                  "1 ARROZ TIO JOAO 5 KG TIPO 1 0000012000003400000075,00 1; "
                  "2 ARROZ TIO JOAO 5 KG PARBOILIZADO 0000012000003400000075,00 1");
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_prodext, venda, qtest), '; ' ORDER BY id_prodext) "
                         "FROM prodext"),
                  "000000000101 25.9000 0.0000; 000000000102 25.9000 0.0000; 000000000201 27.9000 0.0000; "
                  "000000000202 27.9000 0.0000");
        fecha(grade);
    }
    // 1 March: the supplier's note arrives at NORTE; stock and cost of both products move there
    {
        const relogio::Fixo dia{QDate(2026, 3, 1)};
        recebeXml();
        EXPECT_EQ(ditos(), (QStringList{"Confirmação | Prossegue com a Importação ?",
                                        "Confirmação | Podemos Gravar a Nota ?", "ERP Velquor | Gravação bem Sucedida",
                                        "Confirmação | Deseja Imprimir Espelho da Nota ?"}));
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_prodext, venda, custunit, qtest), '; ' "
                         "ORDER BY id_prodext) FROM prodext"),
                  "000000000101 25.9000 0.0000 0.0000; 000000000102 25.9000 20.0000 20.0000; "
                  "000000000201 27.9000 0.0000 0.0000; 000000000202 27.9000 22.0000 10.0000");
    }
    const QString tipo1 = produto(EanTipo1), parboilizado = produto(EanParboilizado);
    // 2 March: a new price for the family and next week's offer reach both products in both stores
    {
        const relogio::Fixo dia{QDate(2026, 3, 2)};
        novoPrecoDaFamilia(tipo1, "28,90");
        EXPECT_EQ(ditos(), (QStringList{"Confirmação | Podemos Gravar os Preços ?",
                                        "Confirmação | Existe Família Vinculada, atualizada Todos os Vinculados ?",
                                        "Alteração de Preços NF Entrada | Preços Alterados de 2 Produtos"}));
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_prodext, venda, dat_preco), '; ' ORDER BY id_prodext) "
                         "FROM prodext"),
                  "000000000101 28.9000 260302; 000000000102 28.9000 260302; 000000000201 28.9000 260302; "
                  "000000000202 28.9000 260302");
        oferta(EanTipo1, "03/03/2026", "09/03/2026", "24,90");
        EXPECT_EQ(ditos(),
                  (QStringList{
                      "Confirmação | ATENÇÃO: Item atrelado a Família de Produtos. Deseja Visualizar p/ Incluir ?",
                      "Confirmação | Confirma a Inclusão da Família na Promoção ?", "Ofertas | Gravado com Sucesso"}));
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_produto, data_ini, data_fim, venda_promo, loja), '; ' "
                         "ORDER BY id_produto) FROM itensoferta"),
                  "1 260303 260309 24.9000 00; 2 260303 260309 24.9000 00");
    }
    // 3 March, opening: the terminals of NORTE load the new prices and the offer
    {
        const relogio::Fixo dia{QDateTime(QDate(2026, 3, 3), QTime(7, 0))};
        trocaDeOfertasDoLogin();
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_prodext, venda), '; ' ORDER BY id_prodext) FROM prodext"),
                  "000000000101 24.9000; 000000000102 24.9000; 000000000201 24.9000; 000000000202 24.9000");
        terminais();
        cargaDosTerminais(relogio::agora());
        EXPECT_EQ(ditos(), (QStringList{"Confirmação | Confirma Carga ?",
                                        "Leitura Tabela Tira Teima | Não pude Acessar a Tabela Tira Teimas",
                                        "ERP Velquor | Procedimento Finalizado"}));
        // the record's price and offer price fields (cents): both products at the offer's 24,90
        for (const QString &ean : {EanTipo1, EanParboilizado})
        {
            const QStringList linhas = linhasDaCarga(ean);
            ASSERT_EQ(linhas.size(), 1) << ean.toStdString();
            EXPECT_EQ(linhas[0].mid(57, 20), "00000024900000002490") << ean.toStdString();
        }
    }
    // 3 March: the terminal sells at the offer price, one sale by card; the reception reads the day and the end
    // of day closes it
    {
        const relogio::Fixo dia{QDateTime(QDate(2026, 3, 4), QTime(8, 0))};
        diaDoTerminal(QDate(2026, 3, 3),
                      {{1,
                        "10:15:00",
                        {{EanTipo1, "ARROZ TIO JOAO 5 KG TIPO 1", "24,90", "3,000", "74,70"},
                         {EanParboilizado, "ARROZ TIO JOAO 5 KG PARBOILIZADO", "24,90", "2,000", "49,80"}},
                        "124,50",
                        "001",
                        {}},
                       {2,
                        "11:20:00",
                        {{EanTipo1, "ARROZ TIO JOAO 5 KG TIPO 1", "24,90", "1,000", "24,90"}},
                        "24,90",
                        "003",
                        "CIELO"}});
        recebeVendas(relogio::agora(), "030326");
        EXPECT_EQ(ditos(),
                  (QStringList{"Confirmação | Confirma Recepção ?", "ERP Velquor | Movimento Recebido com Sucesso"}));
        EXPECT_EQ(
            scalar("SELECT string_agg(concat_ws(' ', id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend), "
                   "'; ' ORDER BY id_prod) FROM vendas"),
            "2 260303 001 1 4.0000 4.0000 99.6000; 2 260303 001 2 2.0000 2.0000 49.8000");
        fimDoDia(relogio::agora(), "03/03/2026");
        EXPECT_EQ(ditos(), (QStringList{"Confirmação | Confirma Encerramento Diário ?",
                                        "ERP Velquor | Movimento Finalilzado com Sucesso"}));
        // the day's sales leave NORTE's stock, and its position of the day is frozen after them
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_prodext, qtest), '; ' ORDER BY id_prodext) FROM prodext "
                         "WHERE id_loja = 2"),
                  "000000000102 16.0000; 000000000202 8.0000");
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_estatico, qtest), '; ' ORDER BY id_estatico) "
                         "FROM prod_estatico"),
                  "000000000102260303 16.0000; 000000000202260303 8.0000");
        fechamentoFinanceiro(relogio::agora(), "030326");
        EXPECT_EQ(ditos(),
                  (QStringList{"Confirmação | Deseja fechar o Movimento ?",
                               "Fechamento Financeiro por Caixa | Movimento Financeiro Registrado com Sucesso"}));
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', tipo, cnpj, nota, parcela, vencto, valor, id_cartao), '; ' "
                         "ORDER BY id_parc) FROM parcelas WHERE tipo = 'R'"),
                  "R 00000000000001 022603030 001 260402 24.9000 1; R 00000000000002 022603030 001 260303 124.5000 2");
    }
    // 10 March: CENTRO sells to the CPF customer by NF-e in two installments; a second note, typed twice by
    // mistake, is cancelled at the authority
    {
        const relogio::Fixo dia{QDateTime(QDate(2026, 3, 10), QTime(10, 0))};
        preparaEmissao();
        const QStringList envio = {"Confirmação | Podemos Gravar ?",
                                   "Confirmação | Podemos Gerar e Transmitir a NFe ?"};
        vendaNFe({{tipo1, "4", "28,90"}, {parboilizado, "2", "28,90"}}, {{30, "86,70"}, {60, "86,70"}});
        EXPECT_EQ(ditos(), QStringList({"Confirmação | Podemos Incluir ?", "Confirmação | Podemos Incluir ?"}) + envio);
        vendaNFe({{tipo1, "1", "28,90"}}, {{30, "28,90"}});
        EXPECT_EQ(ditos(), QStringList({"Confirmação | Podemos Incluir ?"}) + envio);
        cancela("2");
        EXPECT_EQ(ditos(), (QStringList{"Confirmação | Confirma a Exclusão da Nota na SEFAZ ?",
                                        "Exclusão NFe | Nota Excluída com Sucesso",
                                        "Cancelamento NFe | Pressione ENTER p/Encerrar"}));
        // the authorised sale is stored with its recipient; the cancelled one is gone with its installment
        const QString centro = testsefaz::certificados().cnpj;
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_nf, tpnf, loja, tipo_nf, vltotal), '; ') FROM nota "
                         "WHERE cnpj = '" +
                         centro + "'"),
                  centro + "000000001001 1 01 V 173.4000");
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', num_nfe, status, left(mensagem, 5)), '; ' "
                         "ORDER BY num_nfe) FROM nfe_lojas WHERE num_nfe > 0"),
                  "1 100 Autor; 2 100 [CAN]");
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', tipo, cnpj, nota, parcela, vencto, valor), '; ' "
                         "ORDER BY id_parc) FROM parcelas WHERE tipo = 'R' AND coalesce(id_cartao, 0) = 0"),
                  "R 52998224725 000000001 001 260409 86.7000; R 52998224725 000000001 002 260509 86.7000");
        // the sale takes its goods out of CENTRO's stock; the cancelled note gives its bag back
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_prodext, qtest), '; ' ORDER BY id_prodext) FROM prodext "
                         "WHERE id_loja = 1"),
                  "000000000101 -4.0000; 000000000201 -2.0000");
    }
    // 12 March: a note typed by hand at CENTRO; on the 15th two of its boxes go back to the supplier
    {
        const relogio::Fixo dia{QDateTime(QDate(2026, 3, 12), QTime(9, 0))};
        notaDigitada();
        EXPECT_EQ(ditos(), (QStringList{"Confirmação | Podemos Incluir ?", "Confirmação | Podemos Gravar a Nota ?",
                                        "Gravação da Nota | Gravação bem Sucedida",
                                        "Confirmação | Deseja Imprimir Espelho da Nota ?"}));
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_prodext, custunit, qtest), '; ' ORDER BY id_prodext) "
                         "FROM prodext WHERE id_loja = 1"),
                  "000000000101 20.0000 26.0000; 000000000201 0.0000 -2.0000");
    }
    {
        const relogio::Fixo dia{QDateTime(QDate(2026, 3, 15), QTime(9, 0))};
        devolve();
        EXPECT_EQ(
            ditos(),
            (QStringList{"Seleção de Itens p/ Devolução | ATENÇÃO: Selecione Itens através de Últimas Notas Fornecedor",
                         "Confirmação | Deseja Selecionar Itens dessa Nota ?",
                         "Confirmação | Podemos Gerar e Transmitir a NFe ?",
                         "Confirmação | Podemos Enviar para Receita ?"}));
        // two boxes of six bags: twelve bags at 20,00
        const QString centro = testsefaz::certificados().cnpj;
        EXPECT_EQ(
            scalar("SELECT concat_ws(' ', tipo_nf, vltotal) FROM nota WHERE id_nf = '" + centro + "000000003001'"),
            "D 240.0000");
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_prod, qtd_entrada, vprod), '; ') FROM nota_items "
                         "WHERE id_nfi LIKE '" +
                         centro + "000000003001%'"),
                  tipo1 + " 12.0000 240.0000");
    }
    // 31 March: the supplier's payables are authorised and paid, the customer pays, the card operator pays, and
    // the bank's statement is reconciled
    {
        const relogio::Fixo dia{QDateTime(QDate(2026, 3, 31), QTime(10, 0))};
        const QStringList baixa = {"Confirmação | Podemos Baixar o Título ?", "Baixa Contas | Gravação Bem Sucedida"};
        pagaFornecedor(relogio::agora());
        EXPECT_EQ(ditos(),
                  QStringList({"Confirmação | Podemos Autorizar o Pagamento dos Títulos Selecionados ?",
                               "Autoriza Pagamentos | Pagamentos Autorizados", "Confirmação | Confirma a Gravação ?"}) +
                      baixa);
        recebeCliente(relogio::agora());
        EXPECT_EQ(ditos(), baixa);
        recebeCartoes(relogio::agora());
        EXPECT_EQ(ditos(), baixa);
        // the payment of the four installments, the customer's two and the card sale less its 2 %
        EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_extrato, tp, valor, doc, datamov, codlan), '; ' "
                         "ORDER BY id_extrato) FROM bco_extrato"),
                  "1 D 1220.0000 00000101 260331 0010; 2 C 173.4000 00000102 260331 0030; "
                  "3 C 24.4000 00000103 260331 0020");
        concilia({"DEBIT|20260331|-1220.00|202603310001|101|PAGTO FORNECEDOR",
                  "CREDIT|20260331|173.40|202603310002|102|DEPOSITO CLIENTE",
                  "CREDIT|20260331|24.40|202603310003|103|CIELO CREDITO"});
        EXPECT_EQ(ditos(), (QStringList{"Confirmação | Podemos Gravar em Nosso Banco de Dados ?",
                                        "Conciliação | Gravação Bem Sucedida"}));
        EXPECT_EQ(
            scalar("SELECT string_agg(concat_ws(' ', id_extrato, conc), '; ' ORDER BY id_extrato) FROM bco_extrato"),
            "1 S; 2 S; 3 S");
    }
    // 1 April: CENTRO's electricity bill of March arrives; its supplier is registered and the bill typed in
    {
        const relogio::Fixo dia{QDateTime(QDate(2026, 4, 1), QTime(9, 0))};
        auto *f = peloMenu<TfrmFornecCli>("TfrmFornecCli");
        ASSERT_NE(f, nullptr);
        dialogs.clear();
        parceiro(*f, Energia, false, QStringLiteral("ENERGIA PAULISTA SA"));
        fecha(f);
        EXPECT_EQ(ditos(), QStringList{"Cadastro fornecedores/clientes | Registro gravado com sucesso."});
        exec("INSERT INTO cfop (id_cfop, desccfop) VALUES ('5253', 'Venda de energia eletrica') ON CONFLICT DO NOTHING");
        contaDeLuz();
        EXPECT_EQ(ditos(), (QStringList{"Confirmação | Podemos Gravar a Nota ?", "Gravação da Nota | Gravação bem Sucedida"}));
        EXPECT_EQ(scalar("SELECT concat_ws(' ', n.loja, n.modelo, n.emissao, n.recebimento, n.vltotal, n.base_icms, "
                         "n.vl_icms, n.pis, n.cofins, i.cfop, i.qtd_entrada, coalesce(i.id_prod::text, '-')) FROM nota n "
                         "JOIN nota_items i ON substr(i.id_nfi, 1, 26) = n.id_nf WHERE n.cnpj = '" + Energia + "'"),
                  "01 06 260330 260331 100.0000 100.0000 18.0000 1.6500 7.6000 5253 150.0000 -");
    }
    // 5 April: the fiscal staff files the month of each store
    const QString centro = testsefaz::certificados().cnpj;
    QStringList fiscalCentro, fiscalNorte, pisCentro, pisNorte;
    {
        const relogio::Fixo dia{QDateTime(QDate(2026, 4, 5), QTime(9, 0))};
        exec("INSERT INTO contador (id, cnpj_cpf, tipo_id, nome, crc, cep, cod_uf, cod_mun, fones, email) VALUES "
             "(1, '123.456.789-09', 1, 'JOSE CONTADOR', '1SP123456', '01001000', '35', '50308', '(11) 3333-4444', "
             "'contador@escritorio.com.br');"
             "UPDATE contas_500 SET cc_merc = '1.1.3.01', pp_merc = '1.01.03.01.00', nvmerc = '4', "
             "cc_comp = '4.1.1.01', pp_comp = '3.01.01.03.01', nvcomp = '4', cc_luz = '4.2.1.03', "
             "pp_luz = '3.01.01.07.01', nvluz = '4'");
        // where the runs find the terminals' NFC-e: the files ending in "xml" of the day folders (yymmdd) the
        // terminals write under the store's write folder
        auto *param = peloMenu<TfrmParamNFCeFuso>("TfrmParamNFCeFuso");
        ASSERT_NE(param, nullptr);
        param->btnEditarClick();
        param->rgTipoBusca->button(1)->setChecked(true);
        param->rgTipoPasta->button(2)->setChecked(true);
        param->edtPrefSuf->setText(QStringLiteral("xml"));
        param->edtPasta->setText(gravacao);
        param->btnSalvarClick();
        fecha(param);
        EXPECT_EQ(ditos(), (QStringList{"Parametriza NFCe para SPED - Fuso horário | Informe o prefixo/sufixo.",
                                        "Configurações NFCe/SPED/FUSO | Registro de configuração atualizado com "
                                        "sucesso."}));
        EXPECT_EQ(scalar("SELECT concat_ws(' ', tipo_busca, pref_suf, tipo_pasta, pasta_busca) FROM param_nfce"),
                  "1 xml 2 " + gravacao + u'/');
        fiscalCentro = sped<TfrmGeraSpedFiscal>("TfrmGeraSpedFiscal", "01", "SpedFiscal_Março-2026_" + centro + ".Txt");
        const QStringList fim = {"Confirmação | Confirma Geração do Sped Fiscal ?", "Sped | Fim de Processamento"};
        // CENTRO's credits of the typed note and the electricity bill less the debits of the sale and the return:
        // 108,00 + 18,00 - 74,40
        EXPECT_EQ(ditos(), fim + QStringList{"Sped | ATENÇÃO: Saldo a Transportar 51,60"});
        fiscalNorte =
            sped<TfrmGeraSpedFiscal>("TfrmGeraSpedFiscal", "02", "SpedFiscal_Março-2026_" + CnpjNorte + ".Txt");
        // NORTE's credit of the received note less the debits of the terminals' sales: 111,60 - 26,89
        EXPECT_EQ(ditos(), fim + QStringList{"Sped | ATENÇÃO: Saldo a Transportar 84,71"});
        pisCentro = sped<TfrmGeraSpedPis>("TfrmGeraSpedPis", "01", "SpedPisCofins_Março-2026_" + centro + ".Txt");
        EXPECT_EQ(ditos(), fim + QStringList{"Sped | ATENÇÃO: Crédito a Transportar "});
        pisNorte = sped<TfrmGeraSpedPis>("TfrmGeraSpedPis", "02", "SpedPisCofins_Março-2026_" + CnpjNorte + ".Txt");
        EXPECT_EQ(ditos(), fim + QStringList{"Sped | ATENÇÃO: Crédito a Transportar "});
    }

    // The month's checks across the subsystems.
    // Stock per store: received minus sold minus returned (NORTE: the XML note less the terminals' sales;
    // CENTRO: the typed note less the NF-e sale and the return), as the month's documents give it.
    // The stock kept in the store's product rows is that figure.
    const QString porDocumentos =
        scalar("SELECT string_agg(concat_ws(' ', e.id_prodext, coalesce((SELECT sum(i.qtd_entrada * CASE n.tpnf "
               "WHEN '1' THEN -1 ELSE 1 END) FROM nota_items i JOIN nota n ON n.id_nf = substr(i.id_nfi, 1, 26) "
               "WHERE i.id_prod = e.id_prod AND n.loja::integer = e.id_loja), 0) - coalesce((SELECT sum(v.qtd_unid) "
               "FROM vendas v WHERE v.id_prod = e.id_prod AND v.id_loja = e.id_loja), 0)), '; ' "
               "ORDER BY e.id_prodext) FROM prodext e");
    EXPECT_EQ(porDocumentos, "000000000101 14.0000; 000000000102 16.0000; 000000000201 -2.0000; 000000000202 8.0000");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_prodext, qtest), '; ' ORDER BY id_prodext) FROM prodext"),
              porDocumentos);
    // Each document once in C100 with its situation, its items and totals.
    // CENTRO: the authorised sale, the return and the typed note; the cancelled note with its situation and its
    // key alone (its entry is gone with its items and installments, what the file lists of it is kept); the
    // store's own notes carry no C170 in the EFD ICMS/IPI. NORTE: the received note and the terminal's two NFC-e.
    const QString chaveVenda = scalar("SELECT chave FROM nfe_lojas WHERE num_nfe = 1");
    const QString chaveCancelada = scalar("SELECT chave FROM nfe_lojas WHERE num_nfe = 2");
    const QString chaveDevolucao = scalar("SELECT chave FROM nfe_lojas WHERE num_nfe = 3");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_nf, loja, tpnf, modelo, emissao, chave_nfe, cancelamento), "
                     "'; ') FROM nota_cancelada"),
              centro + "000000002001 01 1 55 260310 " + chaveCancelada + " 260310");
    const QString cancelada = "|C100|1|0||55|02|001|000000002|" + chaveCancelada + QString(21, u'|');
    // the store's own notes name their recipient (the CPF customer, the supplier of the return)
    const QString venda = "|C100|1|0|" + Cliente + "|55|00|001|000000001|" + chaveVenda +
                          "|10032026|10032026|173,40|2|0,00|0,00|173,40|9|0,00|0,00|0,00|173,40|31,20|0,00|0,00|0,00|";
    const QString devolucao =
        "|C100|1|0|" + Fornecedor + "|55|00|001|000000003|" + chaveDevolucao +
        "|15032026|15032026|240,00|2|0,00|0,00|240,00|9|0,00|0,00|0,00|240,00|43,20|0,00|0,00|0,00|";
    const QString digitada = "|C100|0|1|" + Fornecedor +
                             "|01|00|001|000000789||11032026|12032026|600,00|2|0,00|0,00|"
                             "600,00|9|0,00|0,00|0,00|600,00|108,00|0,00|0,00|0,00|";
    const QString xml = "|C100|0|1|" + Fornecedor + "|55|00|001|000000456|" + ChaveCompra +
                        "|01032026|01032026|620,00|2|0,00|0,00|620,00|9|0,00|0,00|0,00|620,00|111,60|0,00|0,00|0,00|";
    // the terminal's sales: no participant, the ICMS of their items (13,45 + 8,96; 4,48), no C170
    const QString chaveNfce1 = chaveCom("3526033300016700010165001000000001142540505");
    const QString chaveNfce2 = chaveCom("3526033300016700010165001000000002142540505");
    const QString nfce1 = "|C100|1|0||65|00|001|000000001|" + chaveNfce1 +
                          "|03032026|03032026|124,50|0|0,00|0,00|124,50|9|0,00|0,00|0,00|124,50|22,41|";
    const QString nfce2 = "|C100|1|0||65|00|001|000000002|" + chaveNfce2 +
                          "|03032026|03032026|24,90|0|0,00|0,00|24,90|9|0,00|0,00|0,00|24,90|4,48|";
    EXPECT_EQ(registros(fiscalCentro, "C100"),
              (QStringList{venda + "||||", devolucao + "||||", digitada + "||||", cancelada}));
    EXPECT_EQ(registros(fiscalCentro, "C170"),
              QStringList{"|C170|001|00000000000001||30,00000|UN|600,00|0,00|0|000|1102||600,00|18,00|108,00|0,00|0,00|"
                          "0,00|0|||0,00|0,00|0,00|50||||||50||||||||"});
    EXPECT_EQ(registros(fiscalNorte, "C100"), (QStringList{xml + "||||", nfce1 + "|||||||", nfce2 + "|||||||"}));
    EXPECT_EQ(registros(fiscalNorte, "C190"), (QStringList{"|C190|000|1102|18,00|620,00|620,00|111,60|0,00|0,00|0,00|0,00||",
                                                           "|C190|000|5102|18,00|124,50|124,50|22,41|0,00|0,00|0,00|0,00||",
                                                           "|C190|000|5102|18,00|24,90|24,90|4,48|0,00|0,00|0,00|0,00||"}));
    // debits 26,89 of the terminal's sales against the received note's 111,60; CENTRO: the sale's 31,20 and the
    // return's 43,20 against the typed note's 108,00 and the electricity bill's 18,00
    EXPECT_EQ(registros(fiscalNorte, "E110"),
              QStringList{"|E110|26,89|0,00|0,00|0,00|111,60|0,00|0,00|0,00|0,00|0,00|0,00|0,00|84,71|0,00|"});
    EXPECT_EQ(registros(fiscalCentro, "E110"),
              QStringList{"|E110|74,40|0,00|0,00|0,00|126,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|51,60|0,00|"});
    // the participants: the supplier of every store's notes, the CPF customer of CENTRO's sale, the electricity
    // company of CENTRO's bill; none for the terminal's sales, nor for the cancelled note
    const QString fornecedor0150 =
        "|0150|" + Fornecedor + "|DISTRIBUIDORA EXEMPLO LTDA|1058|" + Fornecedor + "||110042490114|3550308||"
        "RUA DAS INDUSTRIAS|1500||CENTRO|";
    const QString cliente0150 = "|0150|" + Cliente + "|MARIA DA SILVA|1058||" + Cliente + "||3550308||RUA DOS PINHEIROS|"
                                                      "1500||CENTRO|";
    const QString energia0150 = "|0150|" + Energia + "|ENERGIA PAULISTA SA|1058|" + Energia + "||110042490114|3550308||"
                                "RUA DAS INDUSTRIAS|1500||CENTRO|";
    EXPECT_EQ(registros(fiscalNorte, "0150"), QStringList{fornecedor0150});
    EXPECT_EQ(registros(fiscalCentro, "0150"), (QStringList{fornecedor0150, cliente0150, energia0150}));
    // the electricity bill (model 06, an entry of a third party): C500 with its supplier, consumption class and
    // ICMS, PIS/COFINS left empty as the store files EFD-Contribuições; no C510 (only exits list items); one C590
    // per CST, CFOP (the supplier's 5253 as the store's entry 1253) and rate, its ICMS the C500's
    EXPECT_EQ(registros(fiscalCentro, "C500"),
              QStringList{"|C500|0|1|" + Energia + "|06|00|001|000|02|000004567|30032026|31032026|100,00|0,00|100,00|"
                          "0,00|0,00|0,00|100,00|18,00|0,00|0,00||||3|12||||||||||||||"});
    EXPECT_EQ(registros(fiscalCentro, "C590"),
              QStringList{"|C590|000|1253|18,00|100,00|100,00|18,00|0,00|0,00|0,00||"});
    EXPECT_EQ(registros(fiscalNorte, "C170"),
              (QStringList{"|C170|001|00000000000001||20,00000|UN|400,00|0,00|0|000|1102||400,00|18,00|72,00|0,00|0,00|"
                           "0,00|0|||0,00|0,00|0,00|50||||||50||||||||",
                           "|C170|002|00000000000002||10,00000|UN|220,00|0,00|0|000|1102||220,00|18,00|39,60|0,00|0,00|"
                           "0,00|0|||0,00|0,00|0,00|50||||||50||||||||"}));
    EXPECT_EQ(registros(pisCentro, "C100"),
              (QStringList{venda + "2,86|13,18|0,00|0,00|", devolucao + "0,00|0,00|0,00|0,00|",
                           digitada + "9,90|45,60|0,00|0,00|", cancelada}));
    // the NFC-e with the PIS and COFINS of their items: 1,23 + 0,82 and 5,68 + 3,78; 0,41 and 1,89
    EXPECT_EQ(registros(pisNorte, "C100"),
              (QStringList{xml + "10,23|47,12|0,00|0,00|", nfce1 + "0,00|0,00|0,00|2,05|9,46|0,00|0,00|",
                           nfce2 + "0,00|0,00|0,00|0,41|1,89|0,00|0,00|"}));
    EXPECT_EQ(registros(pisNorte, "C175"),
              (QStringList{"|C175|5102|124,50|0,00|01|124,50|1,6500|||2,05|01|124,50|7,6000|||9,46|1.1.3.01||",
                           "|C175|5102|24,90|0,00|01|24,90|1,6500|||0,41|01|24,90|7,6000|||1,89|1.1.3.01||"}));
    // the received note's items with the credit of their PIS and COFINS (CST 50): 400,00 and 220,00 at 1,65 % and
    // 7,6 %
    EXPECT_EQ(registros(pisNorte, "C170"),
              (QStringList{"|C170|001|00000000000001||20,00000|UN|400,00|0,00|0|000|1102||400,00|18,00|72,00|0,00|0,00|"
                           "0,00|0|03|||||50|400,00|1,6500|||6,60|50|400,00|7,6000|||30,40|4.1.1.01|",
                           "|C170|002|00000000000002||10,00000|UN|220,00|0,00|0|000|1102||220,00|18,00|39,60|0,00|0,00|"
                           "0,00|0|03|||||50|220,00|1,6500|||3,63|50|220,00|7,6000|||16,72|4.1.1.01|"}));
    // CENTRO's own sale: each item's value in the note (4 x 28,90 and 2 x 28,90) and the PIS/COFINS the note
    // carries (1,91 + 0,95 and 8,79 + 4,39, the C100's 2,86 and 13,18), IPI "53" on an exit; up to VL_COFINS
    QStringList vendaC170;
    for (const QString &l : registros(pisCentro, "C170"))
        if (l.contains(QLatin1String("|5102|")))
            vendaC170 << l.section(u'|', 0, 36);
    EXPECT_EQ(vendaC170,
              (QStringList{"|C170|001|00000000000001||4,00000|UN|115,60|0,00|0|000|5102||115,60|18,00|20,80|0,00|0,00|"
                           "0,00|0|53|||||01|115,60|1,6500|||1,91|01|115,60|7,6000|||8,79",
                           "|C170|002|00000000000002||2,00000|UN|57,80|0,00|0|000|5102||57,80|18,00|10,40|0,00|0,00|"
                           "0,00|0|53|||||01|57,80|1,6500|||0,95|01|57,80|7,6000|||4,39"}));
    // the return of the typed note's two boxes gives back goods bought: no revenue, an other exit (CST 49) without
    // contribution; the month's revenue is the sale alone
    QStringList devolucaoC170;
    for (const QString &l : registros(pisCentro, "C170"))
        if (l.contains(QLatin1String("|5202|")))
            devolucaoC170 << l.section(u'|', 25, 36);
    EXPECT_EQ(devolucaoC170, QStringList{"49|0,00|0,0000|||0,00|49|0,00|0,0000|||0,00"});
    EXPECT_EQ(registros(pisCentro, "M210").value(0).section(u'|', 0, 4), "|M210|01|173,40|173,40");
    EXPECT_EQ(registros(pisCentro, "M610").value(0).section(u'|', 0, 4), "|M610|01|173,40|173,40");
    EXPECT_TRUE(registros(pisCentro, "M400").isEmpty());
    // the return takes back the credit its twelve bags took on entry (the typed note's 600,00 for thirty: 240,00 at
    // 1,65 % and 7,6 %), not the PIS/COFINS of its own value less its ICMS; the typed note has no key, so its entry
    // is the supplier's note to the store
    EXPECT_EQ(registros(pisCentro, "M110"),
              QStringList{"|M110|0|3,96|06|000000003|Estorno de credito: devolucao de compra|15032026|"});
    EXPECT_EQ(registros(pisCentro, "M510"),
              QStringList{"|M510|0|18,24|06|000000003|Estorno de credito: devolucao de compra|15032026|"});
    // the electricity bill: C500 with its text code (0450), the credit of energy (CST 50, base 04) at 1,65 % and
    // 7,6 % on the whole bill, in the energy account (0500)
    EXPECT_EQ(registros(pisCentro, "C500"),
              QStringList{"|C500|" + Energia + "|06|00|001|000|000004567|30032026|31032026|100,00|18,00|000001|1,65|7,60||"});
    EXPECT_EQ(registros(pisCentro, "C501"), QStringList{"|C501|50|100,00|04|100,00|1,6500|1,65|4.2.1.03|"});
    EXPECT_EQ(registros(pisCentro, "C505"), QStringList{"|C505|50|100,00|04|100,00|7,6000|7,60|4.2.1.03|"});
    EXPECT_EQ(registros(pisCentro, "0450").filter("|000001|"), QStringList{"|0450|000001|Consumo Energia Eletrica|"});
    EXPECT_EQ(registros(pisCentro, "0500").filter("|4.2.1.03|").size(), 1);
    // the EFD-Contribuições participant leaves its optional state registration empty
    const QString fornecedor0150Pis = QString(fornecedor0150).replace("||110042490114|", "|||");
    EXPECT_EQ(registros(pisNorte, "0150"), QStringList{fornecedor0150Pis});
    EXPECT_EQ(registros(pisCentro, "0150"),
              (QStringList{fornecedor0150Pis, cliente0150, QString(energia0150).replace("||110042490114|", "|||")}));
    // every file counts its registers in block 9 as they are
    for (const QStringList *arquivo : {&fiscalCentro, &fiscalNorte, &pisCentro, &pisNorte})
        for (const QString &par : registros(*arquivo, "9900"))
        {
            const QStringList f = par.split(u'|');
            ASSERT_EQ(f.size(), 5) << par.toStdString();
            EXPECT_EQ(QString::number(registros(*arquivo, f[2]).size()), f[3]) << par.toStdString();
        }
    const auto pares = [](const QStringList &arquivo, const QStringList &regs)
    {
        QStringList out;
        for (const QString &r : regs)
            out << registros(arquivo, "9900").filter(QRegularExpression("^\\|9900\\|" + r + "\\|"));
        return out;
    };
    const QStringList contados = {"0150", "C100", "C170", "C190", "C500", "C590", "E110"};
    EXPECT_EQ(pares(fiscalCentro, contados),
              (QStringList{"|9900|0150|3|", "|9900|C100|4|", "|9900|C170|1|", "|9900|C190|3|", "|9900|C500|1|",
                           "|9900|C590|1|", "|9900|E110|1|"}));
    EXPECT_EQ(pares(fiscalNorte, contados),
              (QStringList{"|9900|0150|1|", "|9900|C100|3|", "|9900|C170|2|", "|9900|C190|3|", "|9900|E110|1|"}));
    const QStringList contadosPis = {"0150", "C100", "C170", "C175", "C500", "C501", "C505"};
    EXPECT_EQ(pares(pisCentro, contadosPis),
              (QStringList{"|9900|0150|3|", "|9900|C100|4|", "|9900|C170|4|", "|9900|C500|1|", "|9900|C501|1|",
                           "|9900|C505|1|"}));
    EXPECT_EQ(pares(pisNorte, contadosPis),
              (QStringList{"|9900|0150|1|", "|9900|C100|3|", "|9900|C170|2|", "|9900|C175|2|"}));
    // Payables and receivables equal the notes' installments, and all of March's are settled; the electricity
    // bill typed on 1 April is due on the 10th.
    EXPECT_EQ(
        scalar("SELECT string_agg(concat_ws(' ', n.nota, n.tpnf, n.vltotal, (SELECT sum(p.valor) || ' ' || "
               "sum(p.vlpago) FROM parcelas p WHERE p.nota = n.nota AND p.serie = n.serie AND p.tipo = CASE "
               "n.tpnf WHEN '1' THEN 'R' ELSE 'P' END)), '; ' ORDER BY n.nota) FROM nota n WHERE n.tipo_nf <> 'D'"),
        "000000001 1 173.4000 173.4000 173.4000; 000000456 0 620.0000 620.0000 620.0000; "
        "000000789 0 600.0000 600.0000 600.0000; 000004567 0 100.0000 100.0000 0.0000");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', tipo, cnpj, nota, parcela, valor, vlpago, datpag), '; ' "
                     "ORDER BY tipo, nota, parcela) FROM parcelas WHERE coalesce(id_cartao, 0) = 0"),
              "P " + Fornecedor + " 000000456 001 310.0000 310.0000 260331; P " + Fornecedor +
                  " 000000456 002 310.0000 310.0000 260331; P " + Fornecedor +
                  " 000000789 001 300.0000 300.0000 260331; "
                  "P " +
                  Fornecedor + " 000000789 002 300.0000 300.0000 260331; P " + Energia +
                  " 000004567 001 100.0000 0.0000  ; R " + Cliente +
                  " 000000001 001 86.7000 86.7000 260331; R " + Cliente + " 000000001 002 86.7000 86.7000 260331");
    // The CPF customer is the recipient of the sale, under the registry's key, as are its receivables above.
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', num_nfe, cnpj_dest), '; ' ORDER BY num_nfe) FROM nfe_lojas "
                     "WHERE num_nfe > 0"),
              "1 " + Cliente + "; 2 " + Cliente + "; 3 " + Fornecedor);
}
} // namespace
