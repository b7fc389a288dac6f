/*
 * Issues an entry note that returns the goods of an NFC-e coupon, taking its items from the
 * coupon's XML. Btc1Click validates the store and reads its folders, which opens the import.
 * Btc_TranspClick then finds the coupon by terminal, number and date, puts its key in
 * edt_Referenciada, and has CarregaXML fill the grid through escreveItem. The product codes in
 * column 0 are next exchanged for internal ones, and one unmatched item closes the window.
 * conferePagamento finally checks the key and copies it to the note. m_validado guards the import,
 * and Public_Gravacao carries the folder from validation to search.
 */
#include "invoicing/issuing/devolucao/frm_NFeEntraNFCe.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/janelas/PassoBancoMostra.h"
#include "invoicing/issuing/ValoresGrade.h"
#include "invoicing/issuing/dados/EmissaoSql.h"
#include "invoicing/issuing/devolucao/ArquivosCupom.h"
#include "invoicing/issuing/entradas/ChaveReferenciada.h"
#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/db/DbError.h"
#include "platform/fiscal/Documentos.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace
{
namespace cv = DOVaDFe::Conversao;
namespace nfecv = pcnConversaoNFe;

const QString TituloCupom = QStringLiteral("Consulta Cupom NFCe");
const QString TituloData = QStringLiteral("Entrada de Dados");
const QString TituloSemEan = QStringLiteral("Não Encontramos o EAN no Cadastro");
// Column indexes run from 0 to 82; escreveItem writes up to the last one, so aoAbrir has to set
// this width first.
const int Colunas = 83;

QString txt(Money v)
{
    return grade::texto(v);
}
// A floating value as the general conversion writes it: decimal comma, no trailing zeros.
QString txt(double v)
{
    // The shortest exact form is written: 12.50 becomes "12,5" and 3.0 becomes "3".
    return QString::number(v, 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
}
// The rates of the tax reform, taken to four decimals.
QString taxa4(double v)
{
    return grade::texto(Money::fromDouble(v));
}
// Effective rate: the nominal one when neither reduction nor effective rate came.
void aliquotas(StringGrid &g, int linha, int coluna, double nominal, const TgRed &red)
{
    // Three neighbouring cells are filled: nominal rate, reduction and effective rate. With
    // nominal 0.9 and nothing else, the third cell repeats 0,9; with a reduction of 60 and an
    // effective rate of 0.36 it holds 0,36. An effective rate of zero beside a reduction is kept
    // as zero.
    g.setCells(coluna, linha, taxa4(nominal));
    g.setCells(coluna + 1, linha, taxa4(red.pRedAliq));
    g.setCells(coluna + 2, linha, taxa4(red.pRedAliq == 0 && red.pAliqEfet == 0 ? nominal : red.pAliqEfet));
}

// PIS or COFINS by its CST, then its ST group when that has a base.
void contribuicao(StringGrid &g, int linha, int coluna, const QString &cst, Money vBC, Money aliq, Money aliqProd,
                  Money valor, Money stBC, Money stAliq, Money stValor)
{
    if (cst == u"01" || cst == u"02" || cst == u"99")
    {
        g.setCells(coluna, linha, txt(vBC));
        g.setCells(coluna + 1, linha, txt(aliq));
        g.setCells(coluna + 2, linha, txt(valor));
    }
    else if (cst == u"03")
    {
        // This CST is charged by quantity: the rate per unit goes where the percentage would, and
        // no base is written.
        g.setCells(coluna + 1, linha, txt(aliqProd));
        g.setCells(coluna + 2, linha, txt(valor));
    }
    // The ST group uses the same three cells, so its figures replace those just written rather
    // than adding to them.
    if (stBC > Money())
    {
        g.setCells(coluna, linha, txt(stBC));
        g.setCells(coluna + 1, linha, txt(stAliq));
        g.setCells(coluna + 2, linha, txt(stValor));
    }
}

// One NFC-e item into a grid row.
void escreveItem(StringGrid &g, int linha, const TDetCollectionItem &det)
{
    const TProd &p = det.Prod;
    const TImposto &im = det.Imposto;
    const TICMS &icms = im.ICMS;
    // A filled ISSQN tax situation marks a service. Services share columns 13, 14 and 16 with
    // ICMS, for base, rate and value.
    const bool servico = im.ISSQN.cSitTrib != ISSQNcSitTribVazio;
    const auto c = [&g, linha](int coluna, const QString &texto) { g.setCells(coluna, linha, texto); };
    QString cst = cv::CSTICMSToStr(icms.CST);
    // Issuers under Simples Nacional send a CSOSN instead of a CST, so a CST text shorter than two
    // characters means the other code is to be used.
    if (cst.size() < 2)
        cst = cv::CSOSNIcmsToStr(icms.CSOSN);
    // The sale's CFOP is turned into that of the return: 5405 and 5403, sales under tax
    // substitution, become 1411, and any other becomes 1202.
    const QString cfop = p.CFOP == u"5405" || p.CFOP == u"5403" ? QStringLiteral("1411") : QStringLiteral("1202");
    const QString cstPis = cv::CSTPISToStr(im.PIS.CST);

    // The coupon's own product code stands here only for a while: TripaEAN collects it and
    // Btc_TranspClick overwrites it with the internal code. Column 57 keeps the EAN for messages.
    c(0, p.cProd);
    c(1, p.xProd);
    // Packing is fixed at 1, so packing times quantity equals the quantity sold.
    c(2, QStringLiteral("1"));
    c(3, txt(p.qCom));
    c(4, txt(p.qTrib));
    c(5, txt(p.vProd));
    c(8, cfop);
    c(9, txt(p.vFrete));
    c(10, txt(p.vSeg));
    c(11, txt(p.vDesc));
    c(12, txt(p.vOutro));
    c(13, txt(servico ? im.ISSQN.vBC : icms.vBC));
    c(14, txt(servico ? im.ISSQN.vAliq : icms.pICMS));
    c(16, txt(servico ? im.ISSQN.vISSQN : icms.vICMS));
    c(28, p.NCM);
    c(29, cstPis);
    c(31, cfop);
    c(32, p.NCM);
    c(33, p.CEST);
    c(38, p.CEST);
    c(39, cstPis);
    c(40, txt(p.vUnTrib));
    c(41, cstPis);
    c(45, cv::CSTCOFINSToStr(im.COFINS.CST));
    c(57, p.cEANTrib);
    c(58, p.cBenef);
    c(60, p.uCom);
    c(61, p.uTrib);
    // A service leaves the columns that belong to ICMS alone untouched, so they stay blank instead
    // of showing zeros.
    if (!servico)
    {
        c(6, cv::OrigToStr(icms.orig));
        c(7, cst);
        c(15, txt(icms.pRedBC));
        c(17, txt(icms.vICMSDeson));
        c(18, txt(icms.pFCP));
        c(19, txt(icms.vFCP));
        c(20, nfecv::modBCSTToStr(icms.modBCST));
        c(21, txt(icms.vBCST));
        c(22, txt(icms.pICMSST));
        c(23, txt(icms.pRedBCST));
        c(24, txt(icms.pMVAST));
        c(25, txt(icms.vICMSST));
        c(26, txt(icms.pFCPST));
        c(27, txt(icms.vFCPST));
        c(30, cst);
        c(34, txt(icms.pRedBC));
        c(35, txt(icms.pFCP));
        c(36, txt(icms.pICMS));
        c(59, nfecv::modBCToStr(icms.modBC));
    }
    contribuicao(g, linha, 42, cstPis, im.PIS.vBC, im.PIS.pPIS, im.PIS.vAliqProd, im.PIS.vPIS, im.PISST.vBc,
                 im.PISST.pPis, im.PISST.vPIS);
    contribuicao(g, linha, 46, cv::CSTCOFINSToStr(im.COFINS.CST), im.COFINS.vBC, im.COFINS.pCOFINS, im.COFINS.vAliqProd,
                 im.COFINS.vCOFINS, im.COFINSST.vBC, im.COFINSST.pCOFINS, im.COFINSST.vCOFINS);
    // Without an IPI base even the CST stays blank.
    if (im.IPI.vBC > Money())
    {
        c(53, nfecv::CSTIPIToStr(im.IPI.CST));
        c(54, txt(im.IPI.vBC));
        c(55, txt(im.IPI.pIPI));
        c(56, txt(im.IPI.vIPI));
    }
    const TgIBSCBS &ibs = im.IBSCBS.gIBSCBS;
    c(70, cv::CSTIBSCBSToStr(im.IBSCBS.CST));
    c(71, im.IBSCBS.cClassTrib);
    // Each call fills three columns, so the starting points 72, 75 and 78 must stay three apart.
    aliquotas(g, linha, 72, ibs.gCBS.pCBS, ibs.gCBS.gRed);
    aliquotas(g, linha, 75, ibs.gIBSMun.pIBSMun, ibs.gIBSMun.gRed);
    aliquotas(g, linha, 78, ibs.gIBSUF.pIBSUF, ibs.gIBSUF.gRed);
    c(81, QStringLiteral("0"));
    c(82, txt(ibs.vBC));
}
} // namespace

TfrmNFeEntraNFCe::TfrmNFeEntraNFCe(QWidget *parent, const janelas::Meios &m) : TEmissaoSaida(parent, m)
{
    setObjectName(QStringLiteral("frmNFeEntraNFCe"));
    setWindowTitle(QStringLiteral("Devolução de Entrada aproveitando NFCe"));
    OnKeyPress(edt_CnpjFab, &TEmissaoSaida::edt_CnpjFabKeyPressCrt);
    // No header charges: the totals come from the coupon.
    pagamentoFixo({QStringLiteral("0-Recebimento a Vista"), QStringLiteral("1-Recebimento Parcelado"),
                   QStringLiteral("2-Sem Gerar Recebimento")},
                  2);
    Btc1->setText(QStringLiteral("Prossegue com Nota de Venda"));
    // The longer button captions leave the hint less room: it wraps instead of widening the window.
    lbl_Dica->setWordWrap(true);
    m_cab->removeWidget(Btc1);
    m_cab->addWidget(Btc1, 3, 8, 1, 3);
    for (QLineEdit *e : {edt_BaseIcms, edt_ValIcms, edt_BaseSt, edt_ValorSt, edt_TotFecp, edt_TotFecpST, edt_Ipi,
                         edt_TotPis, edt_TotCofins, edt_totDeson, edt_Frete, edt_Encargos, edt_Seguro, edt_Desconto,
                         edt_TotalNota})
        e->setReadOnly(true);

    edt_Referenciada = campoChaveReferenciada();
    edt_Referenciada->setReadOnly(true);
    // The pointer is taken by reference because the helper creates the field and stores it in the
    // window's member. A label, when given, goes in grid row 4 and the field in row 5 under it.
    const auto campo = [this](QLineEdit *&e, const char *nome, int tamanho, const QString &rotulo, int coluna,
                              int largura)
    {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        TFormBase::setMaxLength(e, tamanho);
        if (!rotulo.isEmpty())
        {
            // Long labels over narrow fields wrap rather than widen the window.
            QLabel *r = janelas::rotulo(rotulo, this);
            r->setWordWrap(true);
            // room for the two lines it may wrap into, whatever width the grid settles on
            r->setMinimumHeight(2 * r->fontMetrics().lineSpacing());
            m_cab->addWidget(r, 4, coluna, 1, largura);
        }
        m_cab->addWidget(e, 5, coluna, 1, largura);
    };
    // The lengths 3 and 9 are the widths the numbers are later padded to, and 10 holds a date
    // written dd/mm/yyyy.
    campo(edt_PDV, "edt_PDV", 3, QStringLiteral("Número do PDV"), 5, 1);
    campo(edt_Cupom, "edt_Cupom", 9, QStringLiteral("Número do Cupom"), 6, 2);
    campo(edt_Data, "edt_Data", 10, QStringLiteral("Data"), 8, 3);
    edt_ServPDV = new QLineEdit(this);
    edt_ServPDV->setObjectName(QStringLiteral("edt_ServPDV"));
    m_cab->addWidget(edt_ServPDV, 6, 5, 1, 6);
    edt_ServPDV->setReadOnly(true);
    for (QLineEdit *e : {edt_PDV, edt_Cupom, edt_Data})
        OnKeyDown(e, &TBaseNFe::keydown);
    OnKeyPress(edt_PDV, &TfrmNFeEntraNFCe::edt_PDVKeyPress);
    OnKeyPress(edt_Cupom, &TfrmNFeEntraNFCe::edt_PDVKeyPress);
    OnKeyPress(edt_Data, &TfrmNFeEntraNFCe::edt_DataKeyPress);

    // Items come only from the coupon.
    if (auto *itens = findChild<QWidget *>(QStringLiteral("grp_Item")))
        itens->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{Btc4, Btc5})
        w->hide();
    // The button comes from the base window with its own action. Its connections to this window
    // are removed first, or a click would run that action as well as the import.
    disconnect(Btc_Transp, &QPushButton::clicked, this, nullptr);
    Btc_Transp->setText(QStringLiteral("Importa Dados do Cupom NFCe"));
    connect(Btc_Transp, &QPushButton::clicked, this, &TfrmNFeEntraNFCe::Btc_TranspClick);
}

TfrmNFeEntraNFCe::~TfrmNFeEntraNFCe() = default;

TEmissaoSaida::Perfil TfrmNFeEntraNFCe::perfil() const
{
    Perfil p{QStringLiteral("d"),
             QStringLiteral("NFe EntraNFCe, aproveita Cupom NFCe"),
             QStringLiteral("NFe EntraNFCe, aproveita Cupom NFCe"),
             QStringLiteral("NFe de EntraNFCe, DDM, aproveita Cupom Fiscal NFCe"),
             QStringLiteral("< NFe de Devolução de Mercadorias, Entrada >"),
             12,
             82};
    // In the NF-e layout, type 0 is an entry: the goods come back into the store.
    p.tpnf = QStringLiteral("0");
    // The stored purpose follows the document's: return.
    p.infNfe = QStringLiteral("4");
    return p;
}

// Step A, after the sale window's opening.
void TfrmNFeEntraNFCe::aoAbrir()
{
    estado.UF_DDM.clear();
    // The columns must exist before the heading of column 82 is written.
    Grid_Item->setColCount(Colunas);
    Grid_Item->setCells(82, 0, QStringLiteral("Base Cálc."));
    Grid_Item->setColWidth(82, 50);
    Grid_Item->setEditable(false);
    edt_ServPDV->clear();
    estado.Parc2.clear();
    // Import and sending stay closed until Btc1Click has validated the store.
    Btc_Transp->setEnabled(false);
    Btc_EnviaReceita->setEnabled(false);
}

bool TfrmNFeEntraNFCe::Validacoes()
{
    // The store issues this note to itself, so its own CNPJ has to be found in the register before
    // anything else is read.
    if (!Testa_Cnpj2(edt_CnpjFab->text()))
    {
        Mensagem(QStringLiteral("Cadastre sua Loja em Fornecedores/Clientes para Emissão desse tipo de Nota"),
                 QStringLiteral("Emissão NFe Perda"));
        return false;
    }
    // told, unlogged, the connection kept
    if (!janelas::passoBanco(
            this,
            {.local = {},
             .texto = QStringLiteral("Não Pude Acessar a Tabela de Lojas: ") + pLoja,
             .titulo = QStringLiteral("Acesso ao Banco Lojas"),
             .registra = false,
             .desconecta = false},
            [this]
            {
                // Both folders are assigned together, so reading and writing cannot end up
                // pointing at different stores. Public_Gravacao is the one the coupon is searched
                // in.
                if (const auto pastas = emissao::lePastasLoja(meios().banco, m_faces.leituras, pLoja.toInt()))
                    std::tie(Public_Leitura, Public_Gravacao) = *pastas;
            }))
        return false;
    return true;
}

void TfrmNFeEntraNFCe::Habilita2()
{
    // The item fields stay hidden: the items come from the coupon.
    for (QWidget *w : std::initializer_list<QWidget *>{edt_IdProd, edt_Origem, edt_Cst, edt_Cfop, edt_QtdEmb, edt_Qtde,
                                                       edt_CustUnit})
        w->setEnabled(true);
}

// Step D. Import and send open only once the recipient and the store's folders were read.
void TfrmNFeEntraNFCe::Btc1Click()
{
    if (enviando())
        return;
    if (!meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
        cb_Loja->setFocus();
        return;
    }
    tomaLoja();
    if (!regimeAceito())
        return;
    AtivaAguarde();
    // The result is kept in a member because Btc_TranspClick tests it again. The wait display is
    // closed before the test, so a refusal does not leave it open.
    m_validado = Validacoes();
    DesativaAguarde();
    if (!m_validado)
        return;
    Habilita2();
    // The folders just read belong to this store, so the choice is locked.
    cb_Loja->setEnabled(false);
    Btc_Transp->setEnabled(true);
    Btc_EnviaReceita->setEnabled(true);
    edt_PDV->setFocus();
}

// Step N: Enter pads the terminal and the coupon number.
void TfrmNFeEntraNFCe::edt_PDVKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    // One handler serves both fields and tells them apart by sender: terminal "7" becomes "007"
    // and coupon "1234" becomes "000001234".
    if (Sender == edt_PDV)
        edt_PDV->setText(TFuncGerais::ZeroEsquerda(edt_PDV->text().trimmed(), 3));
    else if (Sender == edt_Cupom)
        edt_Cupom->setText(TFuncGerais::ZeroEsquerda(edt_Cupom->text().trimmed(), 9));
}

void TfrmNFeEntraNFCe::edt_DataKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    const QString texto = edt_Data->text().trimmed();
    const auto invalida = [this]
    {
        Mensagem(QStringLiteral("Data Inválida"), TituloData);
        edt_Data->clear();
    };
    // One to five characters are refused at once. An empty field passes this test but is refused
    // further down, since it yields no eight digits.
    if (!texto.isEmpty() && texto.size() <= 5)
        return invalida();
    QString d;
    // Only digits are kept, so the separators do not matter, but day and month need two digits
    // each: "15/03/24" gives "150324", while "15/3/24" gives five digits and is refused.
    for (QChar ch : texto)
        if (ch.isDigit())
            d += ch;
    // A two-digit year is placed in this century: "150324" becomes "15032024".
    if (d.size() == 6)
        d.insert(4, QStringLiteral("20"));
    const QDate data = QDate::fromString(d.left(2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4), QStringLiteral("dd/MM/yyyy"));
    // The length is checked besides the date, since the pieces above take only the first eight
    // digits and would hide any extra ones. Impossible days, such as 31/02, fail as invalid dates.
    if (d.size() != 8 || !data.isValid())
        return invalida();
    edt_Data->setText(br::formatDate(data));
}

// Lists the codes of column 0 in row order, joined by "|". Codes of one character or none are left
// out. The loop in Btc_TranspClick that assigns the answers skips rows by the same test; if the
// two differed, answers would land on the wrong items.
QString TfrmNFeEntraNFCe::TripaEAN() const
{
    QStringList codigos;
    for (int i = 1; i < Grid_Item->RowCount(); ++i)
    {
        const QString c = Grid_Item->Cells(0, i).trimmed();
        if (c.size() > 1)
            codigos << c;
    }
    return codigos.join(u'|');
}

// Step O.
void TfrmNFeEntraNFCe::Btc_TranspClick()
{
    if (enviando() || !m_validado)
        return;
    if (edt_Data->text().trimmed().size() <= 5)
    {
        Mensagem(QStringLiteral("Informe a Data, Cupom e Caixa, por Favor"), TituloCupom);
        return;
    }
    std::optional<QString> pasta;
    // Two things can fail here: the read itself, or a read that finds no folder. Either way the
    // import stops before any file is looked for.
    if (leu([&] { pasta = emissao::lePastaBusca(meios().banco, m_faces.leituras); }) && pasta)
        configuracao().servidorPDV = *pasta;
    else
    {
        Mensagem(QStringLiteral("Não Consegui Ler Parâmetros da NFCe"), QStringLiteral("NFCe"));
        return;
    }
    edt_ServPDV->setText(Public_Gravacao);
    // The fields are padded here too: a number typed without Enter would match another coupon.
    edt_PDV->setText(TFuncGerais::ZeroEsquerda(edt_PDV->text().trimmed(), 3));
    edt_Cupom->setText(TFuncGerais::ZeroEsquerda(edt_Cupom->text().trimmed(), 9));
    // An unreadable date goes on as a null date. buscaCupom accepts only a six-digit day and
    // otherwise reports that there is no coupon file.
    const QString dia = TFuncGerais::Dat_Car(br::parseDate(edt_Data->text()).value_or(QDate()));
    const QString pdv = edt_PDV->text();

    const cupomnfce::Cabecalho cab = cupomnfce::buscaCupom(Public_Gravacao, dia, pdv, edt_Cupom->text());
    // The two failures are told apart for the user: no file for that terminal and date, or a file
    // that lacks this coupon.
    if (cab.situacao == cupomnfce::Cabecalho::SemArquivo)
    {
        Mensagem(QStringLiteral("Não Achei os Cupons no Caixa/Data Especificada"), TituloCupom);
        return;
    }
    if (cab.situacao == cupomnfce::Cabecalho::SemCupom)
    {
        Mensagem(QStringLiteral("Não Achei a Nota ") + edt_Cupom->text(), TituloCupom);
        return;
    }
    // Must come before CarregaXML, which reads the key from this field to compare the issuer.
    // arquivoXml may return an empty name, and CarregaXML answers false to that.
    edt_Referenciada->setText(cab.chave);
    if (!CarregaXML(cupomnfce::arquivoXml(Public_Gravacao, dia, pdv, cab)))
    {
        Mensagem(QStringLiteral("Não foi possível importar o XML do Cupom"), TituloCupom);
        return;
    }
    SomaGrade(*Grid_Item);

    std::optional<QString> codigos;
    // A failed query leaves codigos without a value, which becomes an empty answer and is caught
    // by the length test below.
    leu([&] { codigos = emissao::codigosInternos(meios().banco, m_faces.leituras, TripaEAN()); });
    const QString resposta = codigos.value_or(QString());
    if (resposta.size() < 13)
    {
        Mensagem(QStringLiteral("Não Conseguimos Relacionar o EAN c/ o Código Interno, tente novamente, por favor..."),
                 QStringLiteral("Importação XML"));
        return;
    }
    int k = 0;
    for (int i = 1; i < Grid_Item->RowCount(); ++i)
    {
        if (Grid_Item->Cells(0, i).trimmed().size() <= 1)
            continue;
        // The answer holds two fields for each code sent, the internal one second. k counts only
        // the rows that were sent: with codes in rows 1 and 3 and row 2 blank, row 1 reads field 2
        // and row 3 reads field 4.
        ++k;
        const QString id = TFuncGerais::Le_Campo(2 * k, resposta).trimmed();
        // An item without an answer is marked "0", which the next loop looks for.
        Grid_Item->setCells(0, i, id.isEmpty() ? QStringLiteral("0") : id);
    }
    // The first unmatched item ends the whole import: the user is told its EAN and description,
    // and the window closes because the note cannot be issued without that product.
    for (int i = 1; i < Grid_Item->RowCount(); ++i)
        if (Grid_Item->Cells(0, i).trimmed() == u"0")
        {
            Mensagem(QStringLiteral("Não Achamos o EAN correspondente no nosso Cadastro"), TituloSemEan);
            Mensagem(QStringLiteral("Ean ") + Grid_Item->Cells(57, i) + u' ' + Grid_Item->Cells(1, i), TituloSemEan);
            Mensagem(QStringLiteral("Acerte o Cadastro, assim não poderemos Emitir a NFe"),
                     QStringLiteral("Emissão NFe DDM"));
            close();
            return;
        }
    Btc_EnviaReceita->setFocus();
}

bool TfrmNFeEntraNFCe::CarregaXML(const QString &arquivo)
{
    const QString chave = edt_Referenciada->text();
    // A different issuer is only reported; the import goes on.
    if (!fiscal::emitenteDaChave(chave, edt_CnpjFab->text()))
        Mensagem(QStringLiteral("Cnpj da NFCe difere do Cnpj da Loja"), QStringLiteral("Seleção de Documento"));
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        return false;
    // The component's note list is used as a workspace: emptied before loading and again on each
    // way out after that.
    TNotasFiscais &notas = DOVaNFe1.NotasFiscais();
    notas.Clear();
    const janelas::Mostra mostra = [this](const QString &texto, const QString &titulo)
    { ui::showMessage(texto, titulo, ui::MsgKind::Plain, this); };
    // A file that cannot be read as an NF-e is told to the user and becomes a plain false, and
    // whatever was partly loaded is dropped.
    if (!janelas::passoFalivel(meios(), mostra, janelas::soAviso(QStringLiteral("Arquivo NFe Inválido")),
                               [&] { notas.LoadFromFile(arquivo); }))
    {
        notas.Clear();
        return false;
    }
    // Every note is checked before the grid is touched, so a refused file leaves the rows of an
    // earlier import as they were. Only sales can be returned here, hence an entry note is
    // refused.
    for (int n = 0; n < notas.Count(); ++n)
        if (notas[n].NFe().Ide.tpNF == tnEntrada)
        {
            Mensagem(QStringLiteral("Essa é uma Nota de Entrada"), QStringLiteral("Seleção de Documento"));
            notas.Clear();
            return false;
        }
    // A later import replaces every row of the earlier one, which would otherwise be sent with it.
    for (int i = 1; notas.Count() > 0 && i < Grid_Item->RowCount(); ++i)
        for (int c = 0; c < Grid_Item->ColCount(); ++c)
            Grid_Item->setCells(c, i, QString());
    for (int n = 0; n < notas.Count(); ++n)
    {
        const TNFe &nfe = notas[n].NFe();
        for (int k = 0; k < nfe.Det.Count(); ++k)
        {
            // Item k goes to row k + 1, below the heading, so the grid needs k + 2 rows: the third
            // item, k = 2, needs four. The grid only grows; rows left over from a longer coupon
            // stay blank, and the code exchange skips them.
            if (Grid_Item->RowCount() < k + 2)
                Grid_Item->setRowCount(k + 2);
            escreveItem(*Grid_Item, k + 1, nfe.Det[k]);
        }
    }
    notas.Clear();
    return true;
}

// Step I: the NFC-e key, no installments.
bool TfrmNFeEntraNFCe::conferePagamento()
{
    // The key is checked before it is copied and before the user is asked, so a refused key
    // changes nothing on the note.
    if (!nfe::issuing::confereChaveReferenciada(*this, edt_Referenciada))
        return false;
    edt_NFeReferenciada->setText(edt_Referenciada->text());
    estado.Parc2.clear();
    // The question comes last, and its answer decides whether issuing goes on.
    return Confirma(QStringLiteral("Podemos Gerar e Transmitir a NFe ?"));
}
