// The entry NF-e from a terminal NFC-e over the SEFAZ stand-in: the coupon file and the NFC-e XML in the store's
// write folder, the item codes mapped to products by their barcodes.

#include "VendasTeste.h"
#include "core/FuncoesGerais.h"
#include "invoicing/issuing/devolucao/ArquivosCupom.h"
#include "invoicing/issuing/devolucao/frm_NFeEntraNFCe.h"
#include "platform/ui/StringGrid.h"
#include "support/ConfereNFe.h"

#include <QDir>
#include <QRandomGenerator>

namespace
{
// Expected texts have the form "title | message", as ditos() hands them back; the tests compare
// whole strings, so a changed title fails them as well as a changed message.
const QString Podemos = QStringLiteral("Confirmação | Podemos Gerar e Transmitir a NFe ?");
const QString TituloCupom = QStringLiteral("Consulta Cupom NFCe | ");
const QString NaoImportou = TituloCupom + QStringLiteral("Não foi possível importar o XML do Cupom");

// A coupon's NFC-e of two items: barcode 7891000000113 (CFOP 5405, CST 60, PIS 04) twice at 5,00 and barcode
// 7891000000120 (CFOP 5102, CST 00 at 18 %, PIS 01) once at 20,00; signed and authorised as the terminal keeps it,
// one the authority would take (an NFC-e of entry, tpNF 0, is a negative on purpose: checked to be refused).
QString nfce(const QString &chave, const QString &cnpj, const QString &tpNF = QStringLiteral("1"),
             const QString &ean2 = QStringLiteral("7891000000120"))
{
    // One template serves both items: %2 fills cProd, cEAN and cEANTrib alike, so the code and the
    // barcode agree, and %4 takes a whole CEST element or nothing, so the first item goes without
    // one. The nine values go in through a single arg() call, so text already inserted is not
    // searched again for place markers.
    const QString item = QStringLiteral(
        "<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>%2</cEAN><xProd>%3</xProd><NCM>10063021</NCM>%4"
        "<CFOP>%5</CFOP><uCom>UN</uCom><qCom>%6</qCom><vUnCom>%7</vUnCom><vProd>%8</vProd><cEANTrib>%2</cEANTrib>"
        "<uTrib>UN</uTrib><qTrib>%6</qTrib><vUnTrib>%7</vUnTrib><indTot>1</indTot></prod><imposto>%9</imposto></det>");
    const QString st = QStringLiteral(
        "<ICMS><ICMS60><orig>0</orig><CST>60</CST></ICMS60></ICMS><PIS><PISNT><CST>04</CST></PISNT></PIS>"
        "<COFINS><COFINSNT><CST>04</CST></COFINSNT></COFINS>");
    // The figures follow from the 20,00 of the second item: 18 % gives 3,60, 1,65 % gives 0,33 and
    // 7,6 % gives 1,52. They come back in the ICMSTot block below and in the grid the import
    // fills, so change them together.
    const QString tributado = QStringLiteral(
        "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>20.00</vBC><pICMS>18.0000</pICMS>"
        "<vICMS>3.60</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>20.00</vBC><pPIS>1.6500</pPIS>"
        "<vPIS>0.33</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>20.00</vBC><pCOFINS>7.6000</pCOFINS>"
        "<vCOFINS>1.52</vCOFINS></COFINSAliq></COFINS>");
    // arg() binds tighter than +, so it fills this first literal alone, before the items are
    // appended. cDV is the last digit of the key, which keeps the two in step; nNF is fixed at
    // 123, so a key built for another number would not match the body.
    const QString nfe =
        QStringLiteral(
            "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" versao=\"4.00\">"
            "<ide><cUF>35</cUF><cNF>42540505</cNF><natOp>VENDA</natOp><mod>65</mod><serie>1</serie><nNF>123</nNF>"
            "<dhEmi>2024-05-01T10:00:00-03:00</dhEmi><tpNF>%3</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG>"
            "<tpImp>4</tpImp><tpEmis>1</tpEmis><cDV>%4</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal>"
            "<indPres>1</indPres><procEmi>0</procEmi><verProc>PDV 1.0</verProc></ide><emit><CNPJ>%2</CNPJ>"
            "<xNome>EMPRESA TESTE LTDA</xNome><enderEmit><xLgr>RUA A</xLgr><nro>10</nro><xBairro>CENTRO</xBairro>"
            "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP></enderEmit>"
            "<IE>110042490114</IE><CRT>3</CRT></emit>")
            .arg(chave, cnpj, tpNF, chave.right(1)) +
        item.arg(QStringLiteral("1"), QStringLiteral("7891000000113"), QStringLiteral("FEIJAO 1KG"), QString(),
                 QStringLiteral("5405"), QStringLiteral("2.0000"), QStringLiteral("5.00"), QStringLiteral("10.00"), st) +
        item.arg(QStringLiteral("2"), ean2, QStringLiteral("ARROZ 5KG"), QStringLiteral("<CEST>1703000</CEST>"),
                 QStringLiteral("5102"), QStringLiteral("1.0000"), QStringLiteral("20.00"), QStringLiteral("20.00"),
                 tributado) +
        QStringLiteral("<total><ICMSTot><vBC>20.00</vBC><vICMS>3.60</vICMS><vICMSDeson>0.00</vICMSDeson>"
                       "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST>"
                       "<vFCPSTRet>0.00</vFCPSTRet><vProd>30.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg>"
                       "<vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol>"
                       "<vPIS>0.33</vPIS><vCOFINS>1.52</vCOFINS><vOutro>0.00</vOutro><vNF>30.00</vNF></ICMSTot>"
                       "</total><transp><modFrete>9</modFrete></transp><pag><detPag><tPag>01</tPag>"
                       "<vPag>30.00</vPag></detPag></pag></infNFe></NFe>");
    const QString xml = testsupport::autorizada(nfe, chave, QStringLiteral("2"), QStringLiteral("SP_NFCE_PL_009_V400"),
                                                QStringLiteral("2024-05-01T10:00:05-03:00"),
                                                QStringLiteral("135240000000123"));
    // The sample checks itself before a test relies on it, so a test cannot pass on a malformed
    // NFC-e. EXPECT is used because ASSERT returns without a value and does not compile in a
    // function that returns a QString.
    if (tpNF == u"1")
        EXPECT_EQ(testsupport::recusasNFe(xml), QStringList()) << chave.toStdString();
    else
        EXPECT_NE(testsupport::recusasNFe(xml), QStringList()) << chave.toStdString() << " is named a negative";
    return xml;
}

// Gives each test a store whose write folder holds one day's coupon file and one importable NFC-e.
// SetUp leaves the store out of the customers on purpose: a test that needs to get past the
// proceed button calls lojaCliente() first, then pronta(), then importa().
class EntraNFCe : public VendasTeste
{
protected:
    // The order matters: cnpj must be set before chaveDe() reads it, and gravacao and its day
    // folder must exist before cupons() and escreve() write there.
    void SetUp() override
    {
        VendasTeste::SetUp();
        // These are the entry codes the import ends up with: 5102 becomes 1202 and 5405 becomes
        // 1411. ON CONFLICT lets the rows exist already.
        exec(QStringLiteral("INSERT INTO cfop (id_cfop, desccfop) VALUES ('1202', 'Devolucao'), ('1411', 'Devolucao ST') "
                            "ON CONFLICT DO NOTHING"));
        // The codes are stored with 14 digits and a leading zero while the NFC-e carries 13, so
        // the look-up has to match both forms.
        exec(QStringLiteral("INSERT INTO ean (ean, id_prod) VALUES ('07891000000113', 2), ('07891000000120', 1)"));
        cnpj = testsefaz::certificados().cnpj;
        chave = chaveDe(QStringLiteral("000000123"));
        gravacao = home() + QStringLiteral("/gravacao/");
        QDir().mkpath(gravacao + QStringLiteral("240501"));
        // The read folder points nowhere, so an import that looked there instead of in the write
        // folder would find nothing.
        exec(QStringLiteral("UPDATE lojas SET leitura = '/nada/', gravacao = '%1' WHERE id_loja = 1").arg(gravacao));
        // A coupon whose number begins with the digits of the wanted one comes first; the name in capitals.
        cupons({cabecalho(QStringLiteral("123000000"), chaveDe(QStringLiteral("123000000"))),
                cabecalho(QStringLiteral("000000123"), chave)});
        escreve(chave + QStringLiteral("-001-nf.xml"), nfce(chave, cnpj));
    }
    // Builds a full 44-digit access key: 6 digits of state and month, 14 of CNPJ, 5 of model and
    // series, 9 of number and 9 of emission type and code make 43, and Dv_NFe adds the check
    // digit. numero must have exactly 9 digits or the later fields shift.
    QString chaveDe(const QString &numero) const
    {
        const QString k = QStringLiteral("352405") + cnpj + QStringLiteral("65001") + numero + QStringLiteral("142540505");
        return k + TFuncGerais::Dv_NFe(k);
    }
    // A header line has fixed positions: the coupon number takes 9 characters from offset 5 and
    // the key 44 from offset 36, after the date and two times. Both arguments must have those
    // widths; the text is then 92 characters long and is padded to 103.
    static QString cabecalho(const QString &cupom, const QString &k)
    {
        return (QStringLiteral("0000H") + cupom + QStringLiteral("24050110:00:0010:00:05") + k +
                QStringLiteral("-nf-ATV30,00"))
            .leftJustified(103, u' ');
    }
    // Writes the coupon file of day 240501 and terminal 001, both of which are in its name. Each
    // header is followed by one item line, so the search has to step over lines that are not
    // headers. Calling it again replaces the file from SetUp.
    void cupons(const QStringList &cabecalhos)
    {
        QStringList linhas;
        for (const QString &c : cabecalhos)
            linhas << c << QStringLiteral("0001V07891000000113FEIJAO").leftJustified(103, u' ');
        escreve(QStringLiteral("CUPONS_240501_001.LOG"), linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    // Truncates what was there, so a test can replace a file from SetUp by writing the same name.
    // The destructor of QFile closes the file, so the content is on disk when the method returns.
    // A failed ASSERT leaves only this method; the test itself goes on.
    void escreve(const QString &nome, const QString &texto)
    {
        QFile f(gravacao + QStringLiteral("240501/") + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
    // The store registered as its own customer.
    void lojaCliente()
    {
        // The values are pasted into SQL as they stand, so text has to bring its own quotes.
        destinatario({{QStringLiteral("id_cnpj"), u'\'' + cnpj + u'\''},
                      {QStringLiteral("razaosocial"), QStringLiteral("'EMPRESA TESTE LTDA'")}});
    }
    // Opened, the store's CNPJ confirmed, proceeded.
    TfrmNFeEntraNFCe *pronta()
    {
        // setText() alone does not count as confirming the field; the Return key does, and the
        // button then proceeds. Nothing is asserted here and the messages are left for the caller,
        // since one test expects refusals at this point.
        auto *j = abre<TfrmNFeEntraNFCe>();
        j->edt_CnpjFab->setText(cnpj);
        QTest::keyClick(j->edt_CnpjFab, Qt::Key_Return);
        j->Btc1->click();
        return j;
    }
    static void digita(QLineEdit *e, const QString &texto)
    {
        e->setText(texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The coupon number is set without Return, so the import itself has to pad it. ditos() just
    // before the click throws away what the fields said, such as the invalid date message for an
    // empty date, and the caller then sees the import's own messages.
    void importa(TfrmNFeEntraNFCe *j, const QString &pdv, const QString &cupom, const QString &data)
    {
        digita(j->edt_PDV, pdv);
        j->edt_Cupom->setText(cupom);
        digita(j->edt_Data, data);
        ditos();
        j->Btc_Transp->click();
    }
    // Joins the chosen cells of row r in the order of colunas; an empty cell still leaves its
    // separator, so a shifted column shows up in the comparison.
    QString linha(TfrmNFeEntraNFCe *j, int r, std::initializer_list<int> colunas)
    {
        QStringList t;
        for (int c : colunas)
            t << j->Grid_Item->Cells(c, r);
        return t.join(u'|');
    }

    static QString xml(TEmissaoSaida &j) { return j.DOVaNFe1.NotasFiscais()[0].XMLOriginal(); }

    QString cnpj, chave, gravacao;
};

// The function takes codes separated by bars and answers code and product id in pairs, in the
// order asked. A code without a product gets id 0, the code comes back as it was typed, with or
// without the leading zero, and an empty list gives a single bar.
TEST_F(EntraNFCe, ProductIdsOfTheCodesInOrderAndNothingWritten)
{
    struct Caso
    {
        QString lista, resposta;
    };
    const Caso casos[] = {
        {QStringLiteral("7891000000113|123|7891000000120"), QStringLiteral("|7891000000113|2|123|0|7891000000120|1|")},
        {QStringLiteral("07891000000120"), QStringLiteral("|07891000000120|1|")},
        {QString(), QStringLiteral("|")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(scalar(QStringLiteral("SELECT sel_codigo_001('%1')").arg(c.lista)), c.resposta) << c.lista.toStdString();
    // 's' marks the function as STABLE in PostgreSQL, which promises that it does not modify the
    // database.
    EXPECT_EQ(scalar(QStringLiteral("SELECT provolatile FROM pg_proc WHERE proname = 'sel_codigo_001'")),
              QStringLiteral("s"));
}

// Uses one window throughout: first refused because the store is not a customer, then accepted
// after the registration without retyping the CNPJ, and last used for the formatting of the coupon
// fields.
TEST_F(EntraNFCe, ProceedNeedsTheStoreAsCustomerBeforeImport)
{
    auto *j = pronta();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Devolução de Entrada aproveitando NFCe"));
    EXPECT_EQ(j->lbl_MensagemNFe->text(), QStringLiteral("< NFe de Devolução de Mercadorias, Entrada >"));
    EXPECT_EQ(j->cb_Pg->currentText() + u'|' + QString::number(j->cb_Pg->isEnabled()),
              QStringLiteral("2-Sem Gerar Recebimento|0"));
    // Columns count from 0, so 82 is the last of the 83; row 0 holds the titles and items begin at
    // row 1.
    EXPECT_EQ(j->Grid_Item->ColCount(), 83);
    EXPECT_EQ(j->Grid_Item->Cells(82, 0), QStringLiteral("Base Cálc."));
    const QString semCadastro = QStringLiteral("Acesso ao Banco Fornecedores | Acerte o Cadastro de Fornecedores");
    EXPECT_EQ(ditos(), QStringList({semCadastro, QStringLiteral("Cnpj Fornecedor | Informe Corretamente o Fornecedor"),
                                    semCadastro,
                                    QStringLiteral("Emissão NFe Perda | Cadastre sua Loja em Fornecedores/Clientes "
                                                   "para Emissão desse tipo de Nota")}));
    // After a refusal import and send stay disabled and the store can still be changed. Success
    // reverses all three, so the store can no longer be switched under a note in progress.
    EXPECT_FALSE(j->Btc_Transp->isEnabled());
    EXPECT_FALSE(j->Btc_EnviaReceita->isEnabled());
    EXPECT_TRUE(j->cb_Loja->isEnabled());

    lojaCliente();
    j->Btc1->click();
    EXPECT_EQ(ditos(), QStringList());
    EXPECT_TRUE(j->Btc_Transp->isEnabled());
    EXPECT_TRUE(j->Btc_EnviaReceita->isEnabled());
    EXPECT_FALSE(j->cb_Loja->isEnabled());
    EXPECT_EQ(j->Public_Gravacao, gravacao);

    // The coupon fields.
    struct Data
    {
        // digitada is typed and confirmed with Return, fica is what the field must hold
        // afterwards; a refused date leaves the field empty.
        const char *digitada, *fica;
        bool invalida;
    };
    // Six digits gain slashes and the century, so 010524 becomes 01/05/2024. 310224 has the right
    // length but 31 February does not exist, so the calendar is checked and not just the shape.
    const Data datas[] = {{"010524", "01/05/2024", false},
                          {"01/05/2024", "01/05/2024", false},
                          {"0105", "", true},
                          {"", "", true},
                          {"310224", "", true}};
    for (const Data &d : datas)
    {
        SCOPED_TRACE(d.digitada);
        digita(j->edt_Data, QLatin1String(d.digitada));
        EXPECT_EQ(j->edt_Data->text(), QLatin1String(d.fica));
        EXPECT_EQ(ditos(), d.invalida ? QStringList{QStringLiteral("Entrada de Dados | Data Inválida")} : QStringList());
    }
    // Return pads with zeros to the widths used in the coupon file: 3 for the terminal, 9 for the
    // coupon.
    digita(j->edt_PDV, QStringLiteral("1"));
    digita(j->edt_Cupom, QStringLiteral("123"));
    EXPECT_EQ(j->edt_PDV->text() + u'|' + j->edt_Cupom->text(), QStringLiteral("001|000000123"));
}

// The full path: import the coupon, check the grid, try a bad key, send, then check the stored
// note and its XML.
TEST_F(EntraNFCe, ImportedCouponIsSentAsAnEntryReferencingTheNfce)
{
    lojaCliente();
    // Rows of an earlier import that the new one does not fill.
    auto *j = pronta();
    j->Grid_Item->setCells(0, 3, QStringLiteral("99"));
    j->Grid_Item->setCells(1, 3, QStringLiteral("RESTO"));
    // Typed without Enter: still the coupon 000000123, not 123000000.
    importa(j, QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("010524"));
    ASSERT_EQ(ditos(), QStringList());
    EXPECT_EQ(j->edt_Referenciada->text(), chave);
    EXPECT_EQ(j->edt_ServPDV->text(), gravacao);
    // Barcode 7891000000113 resolves to product 2. One pack of 2 gives 2 units and a total of 10,
    // so the unit value in column 40 is 5. CST 04 carries no PIS amounts, so columns 42 to 44 stay
    // empty.
    EXPECT_EQ(linha(j, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 29, 31, 40, 41, 42, 43, 44, 53, 57}),
              QStringLiteral("2|FEIJAO 1KG|1|2|2|10|0|60|1411|04|1411|5|04|||||7891000000113"));
    // The taxed item keeps the amounts of the NFC-e, written with a decimal comma and no trailing
    // zeros: base 20, 18 % and 3,6 of ICMS, then 0,33 of PIS and 1,52 of COFINS.
    EXPECT_EQ(linha(j, 2, {0, 7, 8, 13, 14, 16, 30, 33, 38, 42, 43, 44, 46, 47, 48, 54, 81}),
              QStringLiteral("1|00|1202|20|18|3,6|00|1703000|1703000|20|1,65|0,33|20|7,6|1,52||0"));
    // The row planted above must be gone; left in place it would look like a third item of the
    // note.
    EXPECT_EQ(linha(j, 3, {0, 1}), QStringLiteral("|"));
    EXPECT_EQ(j->edt_TotalNota->text(), QStringLiteral("30,00"));
    EXPECT_EQ(j->focusWidget(), j->Btc_EnviaReceita);

    // A wrong check digit is refused at send.
    const QString boa = j->edt_Referenciada->text();
    // Raises the last digit by one, with 9 wrapping to 0, so the key keeps its 44 digits and only
    // the check digit is wrong. The count below shows that the refusal comes before a note is
    // stored.
    j->edt_Referenciada->setText(boa.left(43) + QString::number((boa.right(1).toInt() + 1) % 10));
    j->Btc_EnviaReceita->click();
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Nota Fiscal Referenciada | Informa a Chave da NFe Referenciada")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota")), QStringLiteral("0"));
    j->edt_Referenciada->setText(boa);

    autoriza(*j);
    envia(*j);
    EXPECT_EQ(ditos(), QStringList{Podemos});
    // Purpose 4 is a return and tpnf 0 an entry. The total is 10 + 20 = 30, and the cast fixes two
    // decimals so that the text can be compared.
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipo_nf || '|' || natop || '|' || finfnfe || '|' || tpnf || '|' || "
                                    "vltotal::numeric(10,2) FROM nota")),
              QStringLiteral("d|NFe EntraNFCe, aproveita Cupom NFCe|4|0|30.00"));
    // Nothing is to be received for a return: no instalments here, and in the XML payment code 90
    // (no payment) and no cobr group.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM parcelas")), QStringLiteral("0"));
    const QString x = xml(*j);
    for (const QString &t : {QStringLiteral("<tpNF>0</tpNF>"), QStringLiteral("<finNFe>4</finNFe>"),
                             QStringLiteral("<refNFe>") + chave + QStringLiteral("</refNFe>"),
                             QStringLiteral("<CFOP>1411</CFOP>"), QStringLiteral("<CFOP>1202</CFOP>"),
                             QStringLiteral("<tPag>90</tPag>")})
        EXPECT_TRUE(x.contains(t)) << t.toStdString();
    EXPECT_FALSE(x.contains(QStringLiteral("<cobr>")));
    // An empty string means that the schema check found no errors.
    EXPECT_EQ(errosEsquema(*j, x), QString());
}

// Each case fails at a different stage, from the empty field through the coupon file and its
// header to the XML. None may fill the grid or store a note.
TEST_F(EntraNFCe, ImportRefusals)
{
    lojaCliente();
    const QString semCupom = chaveDe(QStringLiteral("000000456"));
    const QString entrada = chaveDe(QStringLiteral("000000457"));
    const QString estranha = chaveDe(QStringLiteral("000000458"));
    // Replaces the file from SetUp. Coupon 456 has a header but no XML; 457 and 458 get theirs
    // below, an entry note and a cut-off document. The key of 459 is path text padded to 44
    // characters, so the fields after it keep their places.
    cupons({cabecalho(QStringLiteral("000000123"), chave), cabecalho(QStringLiteral("000000456"), semCupom),
            cabecalho(QStringLiteral("000000457"), entrada), cabecalho(QStringLiteral("000000458"), estranha),
            cabecalho(QStringLiteral("000000459"), QStringLiteral("../../../../etc/passwd").leftJustified(44, u'x'))});
    escreve(entrada + QStringLiteral("-001-nf.xml"), nfce(entrada, cnpj, QStringLiteral("0")));
    escreve(estranha + QStringLiteral("-001-nf.xml"), QStringLiteral("<nfeProc><NFe><infNFe"));
    struct Caso
    {
        const char *nome;
        QString pdv, cupom, data;
        QStringList ditos;
    };
    // With no coupon file for the terminal and day, the answer speaks of terminal and date; with
    // the file there but not the number, it names the padded number. Once a header is found, the
    // specific reason comes first and the general import failure after it.
    const Caso casos[] = {
        {"sem data", QStringLiteral("001"), QStringLiteral("123"), QString(),
         {TituloCupom + QStringLiteral("Informe a Data, Cupom e Caixa, por Favor")}},
        {"outro caixa", QStringLiteral("002"), QStringLiteral("123"), QStringLiteral("010524"),
         {TituloCupom + QStringLiteral("Não Achei os Cupons no Caixa/Data Especificada")}},
        {"caixa que não é número", QStringLiteral("0/1"), QStringLiteral("123"), QStringLiteral("010524"),
         {TituloCupom + QStringLiteral("Não Achei os Cupons no Caixa/Data Especificada")}},
        {"outro dia", QStringLiteral("001"), QStringLiteral("123"), QStringLiteral("020524"),
         {TituloCupom + QStringLiteral("Não Achei os Cupons no Caixa/Data Especificada")}},
        {"cupom desconhecido", QStringLiteral("001"), QStringLiteral("999"), QStringLiteral("010524"),
         {TituloCupom + QStringLiteral("Não Achei a Nota 000000999")}},
        {"sem XML", QStringLiteral("001"), QStringLiteral("456"), QStringLiteral("010524"), {NaoImportou}},
        {"chave que não é número", QStringLiteral("001"), QStringLiteral("459"), QStringLiteral("010524"),
         {QStringLiteral("Seleção de Documento | Cnpj da NFCe difere do Cnpj da Loja"), NaoImportou}},
        {"nota de entrada", QStringLiteral("001"), QStringLiteral("457"), QStringLiteral("010524"),
         {QStringLiteral("Seleção de Documento | Essa é uma Nota de Entrada"), NaoImportou}},
        {"arquivo que não é NF-e", QStringLiteral("001"), QStringLiteral("458"), QStringLiteral("010524"),
         {QStringLiteral(" | Arquivo NFe Inválido"), NaoImportou}},
    };
    // The same window serves all the cases, so a refusal must also leave it ready for the next
    // import.
    auto *j = pronta();
    ASSERT_EQ(ditos(), QStringList());
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        importa(j, c.pdv, c.cupom, c.data);
        QStringList d = ditos();
        // The plain box carries the program's title.
        for (QString &t : d)
            if (t.endsWith(QStringLiteral("Arquivo NFe Inválido")))
                t = QStringLiteral(" | Arquivo NFe Inválido");
        EXPECT_EQ(d, c.ditos);
        // Row 1 is the first item row; a refused import must not leave part of a coupon in it.
        EXPECT_EQ(j->Grid_Item->Cells(0, 1), QString());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota")), QStringLiteral("0"));
}

// The store's folders, the NFC-e parameters and the barcode look-up that cannot be read: what the window says, in
// order; nothing logged, the connection kept.
TEST_F(EntraNFCe, ReadsThatFail)
{
    lojaCliente();
    // the store's folders, read when the window proceeds
    auto *k = abre<TfrmNFeEntraNFCe>();
    // This window stops after the CNPJ is confirmed, because its click on proceed is the step that
    // reads lojas and has to happen inside the first case. The other window has already proceeded,
    // so its imports get as far as the later reads.
    k->edt_CnpjFab->setText(cnpj);
    QTest::keyClick(k->edt_CnpjFab, Qt::Key_Return);
    auto *j = pronta();
    ASSERT_EQ(ditos(), QStringList());
    const QString semConexao = QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados");
    const struct
    {
        // The name goes to semTabela() as it stands, so an object that is not a table brings its
        // kind along, as in FUNCTION sel_codigo_001. passo is the action run while that object
        // cannot be read.
        const char *objeto;
        std::function<void()> passo;
        QStringList ditos;
    } casos[] = {
        {"lojas",
         [&]
         {
             k->Btc1->click();
             EXPECT_FALSE(k->Btc_Transp->isEnabled());
         },
         {QStringLiteral("Acesso ao Banco Lojas | Não Pude Acessar a Tabela de Lojas: 01")}},
        {"param_nfce",
         [&] { importa(j, QStringLiteral("001"), QStringLiteral("123"), QStringLiteral("010524")); },
         {semConexao, QStringLiteral("NFCe | Não Consegui Ler Parâmetros da NFCe")}},
        {"FUNCTION sel_codigo_001",
         [&] { importa(j, QStringLiteral("001"), QStringLiteral("123"), QStringLiteral("010524")); },
         {semConexao, QStringLiteral("Importação XML | Não Conseguimos Relacionar o EAN c/ o Código Interno, tente "
                                     "novamente, por favor...")}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.objeto);
        // Clears the log and the pending messages, so what is counted and compared afterwards
        // belongs to this case alone.
        exec(QStringLiteral("DELETE FROM erros"));
        ditos();
        semTabela(QString::fromLatin1(c.objeto), c.passo);
        EXPECT_EQ(ditos(), c.ditos);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros")), QStringLiteral("0"));
        // The messages speak of a lost connection, yet a failed read must not close it: the next
        // case uses the same one.
        EXPECT_TRUE(dm.FDConnection1.connected());
    }
}

// One unknown code is enough to stop the note, even though the first item is known. The messages
// give the code and description to register, and the window then closes.
TEST_F(EntraNFCe, UnknownBarcodeClosesTheWindow)
{
    lojaCliente();
    // Overwrites the XML from SetUp. The new code is a well-formed EAN-13: its weighted sum is 76,
    // so the check digit is 4. It is merely absent from the ean table.
    escreve(chave + QStringLiteral("-001-nf.xml"), nfce(chave, cnpj, QStringLiteral("1"), QStringLiteral("7890000000994")));
    auto *j = pronta();
    importa(j, QStringLiteral("001"), QStringLiteral("123"), QStringLiteral("01/05/2024"));
    const QString titulo = QStringLiteral("Não Encontramos o EAN no Cadastro | ");
    EXPECT_EQ(ditos(), QStringList({titulo + QStringLiteral("Não Achamos o EAN correspondente no nosso Cadastro"),
                                    titulo + QStringLiteral("Ean 7890000000994 ARROZ 5KG"),
                                    QStringLiteral("Emissão NFe DDM | Acerte o Cadastro, assim não poderemos Emitir a NFe")}));
    EXPECT_FALSE(j->isVisible());
}

// Mutated coupon lines and NFC-e files: a clear answer, never a crash or a hang.
TEST_F(EntraNFCe, MutatedCouponFilesAndXml)
{
    lojaCliente();
    // A fixed seed repeats the same mutations on each run, so a failure can be reproduced.
    QRandomGenerator rng(62);
    const QString linhaBoa = cabecalho(QStringLiteral("000000123"), chave);
    for (int i = 0; i < 3000; ++i)
    {
        QString l = linhaBoa;
        for (int n = int(rng.bounded(1, 6)); n > 0; --n)
        {
            // p may equal the length, which lets an insertion append and still gives a valid range
            // when the line has become empty. Replacement needs an existing character, hence its
            // own test below.
            const int p = int(rng.bounded(l.size() + 1));
            switch (rng.bounded(3))
            {
            case 0: l.remove(p, int(rng.bounded(1, 30))); break;
            case 1: l.insert(p, QChar(char16_t(rng.bounded(1, 0x2FF)))); break;
            default: if (p < l.size()) l[p] = QChar(char16_t(rng.bounded(0x20, 0x7F)));
            }
        }
        const auto c = cupomnfce::buscaCabecalho({l}, QStringLiteral("000000123"));
        if (c.situacao == cupomnfce::Cabecalho::Achado)
        {
            // The folder holds the XML of one key. A header that is still found after mutation
            // must therefore either carry that exact key or yield no path at all.
            EXPECT_TRUE(cupomnfce::arquivoXml(gravacao, QStringLiteral("240501"), QStringLiteral("001"), c).isEmpty() ||
                        c.chave == chave);
        }
    }

    auto *j = pronta();
    const QByteArray boa = nfce(chave, cnpj).toUtf8();
    const QString arquivo = home() + QStringLiteral("/mutada.xml");
    // CarregaXML is called directly here, so the test itself fills in the key that an import would
    // leave in this field.
    j->edt_Referenciada->setText(chave);
    int lidas = 0;
    for (int i = 0; i < 2000; ++i)
    {
        QByteArray b = boa;
        // One to seven edits per file: cut up to 39 bytes, copy in a piece of up to 59 bytes from
        // elsewhere in the document, or overwrite one byte with any value, which may break the
        // UTF-8. At most 7 × 39 = 273 bytes go, so b cannot become empty.
        for (int n = int(rng.bounded(1, 8)); n > 0; --n)
        {
            const int p = int(rng.bounded(b.size()));
            switch (rng.bounded(3))
            {
            case 0: b.remove(p, int(rng.bounded(1, 40))); break;
            case 1: b.insert(p, b.mid(int(rng.bounded(b.size())), int(rng.bounded(1, 60)))); break;
            default: b[p] = char(rng.bounded(256));
            }
        }
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        // Closed before loading, otherwise buffered bytes might not yet be in the file that
        // CarregaXML opens.
        f.close();
        if (j->CarregaXML(arquivo))
            ++lidas;
        // Which message a mutated file gives does not matter here, so the messages are dropped
        // before they pile up.
        dialogs.clear();
    }
    // Some files must still load; if none did, the loop would have tested nothing beyond the first
    // refusal.
    EXPECT_GT(lidas, 0);
}
} // namespace
