/*
 * Turns an electronic invoice XML file into an expandable tree of name=value lines. The
 * constructors only build the widgets and store the path; FormShow loads the file into the notes
 * held by DOVaNFe1 and calls montaNota once per note. montaNota walks the note part by part,
 * handing addresses to enderecos and items to produto, and all of them write through the small No
 * helper. Some optional parts are tested on one key field before their group is made, while others
 * are shown even when empty. The tree holds its own texts and does not look back at the note once
 * built.
 */
#include "receipt/visualizador/frm_ConsultaNFCe.h"

#include "core/janelas/PassoBanco.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/sys/BrFormat.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <functional>

namespace
{
// Values as the tree shows them: amounts in the one general form (decimal comma, no grouping, no trailing zeros),
// dates day first, an absent date empty.
QString num(double v)
{
    // Up to ten decimals are kept, so 12.50 shows as 12,5 and a quantity with many decimals is not
    // cut to cents.
    return br::formatFloat(QStringLiteral("0.##########"), v);
}
QString num(Money v)
{
    // The same form for Money, with at most four decimals.
    return br::formatFloat(QStringLiteral("0.####"), v);
}
QString inteiro(int v)
{
    return QString::number(v);
}
// Decides for the date helpers below what counts as no date. A valid date in 1900 or earlier is
// treated like an invalid one, so 30/12/1899 comes out empty instead of as a real day.
bool ausente(const QDateTime &d)
{
    return !d.isValid() || d.date().year() <= 1900;
}
QString dataCurta(const QDateTime &d)
{
    return ausente(d) ? QString() : br::formatDate(d.date());
}
// Looks at the time even when the date is absent: a value dated 30/12/1899 at 14:05 still gives
// 14:05:00. The result is empty only when the date is absent and the time is invalid too.
QString hora(const QDateTime &d)
{
    return ausente(d) && !d.time().isValid() ? QString() : d.time().toString(QStringLiteral("hh:mm:ss"));
}
QString dataHora(const QDateTime &d)
{
    if (ausente(d))
        return {};
    // Exact midnight is read as a date without a time: 05/03/2024 00:00:00 shows as 05/03/2024,
    // while 14:30:00 on that day shows both parts.
    return d.time() == QTime(0, 0) ? dataCurta(d) : dataCurta(d) + u' ' + d.time().toString(QStringLiteral("hh:mm:ss"));
}
// Takes a zero-based index and gives a one-based number padded to three digits: 0 becomes 001 and
// 11 becomes 012. Longer numbers are not cut, so 999 becomes 1000.
QString seq(int i)
{
    return QString::number(i + 1).rightJustified(3, u'0');
}

// Writes below one tree item. grupo adds a child and returns a No for it, so the calls that follow
// go one level deeper; operator() adds a leaf and returns the same No, which lets leaves of one
// group be chained. The new items need no variable because the parent item owns them. A No is just
// a pointer, valid until its item is deleted, for instance by clearing the tree.
struct No
{
    QTreeWidgetItem *item;

    No grupo(const QString &nome) const { return {new QTreeWidgetItem(item, QStringList{nome})}; }
    const No &operator()(const char *legenda, const QString &valor) const
    {
        // The caption is read as Latin-1, so an accented UTF-8 literal passed as legenda would
        // come out garbled.
        new QTreeWidgetItem(item, QStringList{QLatin1String(legenda) + valor});
        return *this;
    }
};

// Fills a group its caller has already made, which lets the issuer and the recipient share it
// under different captions. Empty fields still get their leaf.
void enderecos(const No &n, const TenderEmit &e)
{
    n("Fone=", e.fone)("CEP=", inteiro(e.CEP))("xLgr=", e.xLgr)("nro=", e.nro)("xCpl=", e.xCpl)("xBairro=", e.xBairro)(
        "cMun=", inteiro(e.cMun))("xMun=", e.xMun)("UF=", e.UF)("cPais=", inteiro(e.cPais))("xPais=", e.xPais);
}

// Adds one item of the note directly below the note's root. The caption number comes from the
// position i, while nItem is the number the note itself carries, so the two can differ.
void produto(const No &raiz, const TDetCollectionItem &d, int i)
{
    const TProd &p = d.Prod;
    const No n = raiz.grupo(QStringLiteral("Produto") + seq(i));
    n("nItem=", inteiro(p.nItem))("cProd=", p.cProd)("cEAN=", p.cEAN)("xProd=", p.xProd)("NCM=", p.NCM)(
        "EXTIPI=", p.EXTIPI)("CFOP=", p.CFOP)("uCom=", p.uCom)("qCom=", num(p.qCom))("vUnCom=", num(p.vUnCom))(
        "vProd=", num(p.vProd))("cEANTrib=", p.cEANTrib)("uTrib=", p.uTrib)("qTrib=", num(p.qTrib))(
        "vUnTrib=", num(p.vUnTrib))("vFrete=", num(p.vFrete))("vSeg=", num(p.vSeg))("vDesc=", num(p.vDesc))(
        "vOutro=", num(p.vOutro))("indTot=", pcnConversaoNFe::indTotToStr(p.IndTot))("xPed=", p.xPed)(
        "nItemPedido=", p.nItemPed)("infAdProd=", d.infAdProd);
    // The list ends at the first entry without nDi, even if later ones are filled: with the second
    // of three empty, only DI001 appears. Count is tested first so that the index stays in range.
    for (int k = 0; k < p.DI.Count() && !p.DI[k].nDi.isEmpty(); ++k)
    {
        const TDICollectionItem &di = p.DI[k];
        const No g = n.grupo(QStringLiteral("DI") + seq(k));
        g("nDi=", di.nDi)("dDi=", dataCurta(di.dDi))("xLocDesemb=", di.xLocDesemb)("UFDesemb=", di.UFDesemb)(
            "dDesemb=", dataCurta(di.dDesemb))("cExportador=", di.cExportador);
        // The numbering restarts for each DI, so LADI001 can appear once under each of them.
        for (int a = 0; a < di.adi.Count(); ++a)
            g.grupo(QStringLiteral("LADI") + seq(a))("nAdicao=", inteiro(di.adi[a].nAdicao))(
                "nSeqAdi=", inteiro(di.adi[a].nSeqAdi))("cFabricante=", di.adi[a].cFabricante)(
                "vDescDI=", num(di.adi[a].vDescDI));
    }
    const TveicProd &v = p.veicProd;
    // The chassi decides whether the item has a vehicle group at all; the other vehicle fields are
    // not consulted.
    if (!v.chassi.isEmpty())
        n.grupo(QStringLiteral("Veiculo"))("tpOP=", pcnConversaoNFe::tpOPToStr(v.tpOP))("chassi=", v.chassi)(
            "cCor=", v.cCor)("xCor=", v.xCor)("pot=", v.pot)("Cilin=", v.Cilin)("pesoL=", v.pesoL)("pesoB=", v.pesoB)(
            "nSerie=", v.nSerie)("tpComb=", v.tpComb)("nMotor=", v.nMotor)("CMT=", v.CMT)("dist=", v.dist)(
            "anoMod=", inteiro(v.anoMod))("anoFab=", inteiro(v.anoFab))("tpPint=", v.tpPint)(
            "tpVeic=", inteiro(v.tpVeic))("espVeic=", inteiro(v.espVeic))("VIN=", v.VIN)(
            "condVeic=", pcnConversaoNFe::condVeicToStr(v.condVeic))("cMod=", v.cMod);
    // No test is needed for medicines and weapons, since an empty collection adds no group.
    for (int k = 0; k < p.med.Count(); ++k)
        n.grupo(QStringLiteral("Medicamento") + seq(k))("nLote=", p.med[k].nLote)("qLote=", num(p.med[k].qLote))(
            "dFab=", dataCurta(p.med[k].dFab))("dVal=", dataCurta(p.med[k].dVal))("vPMC=", num(p.med[k].vPMC));
    for (int k = 0; k < p.arma.Count(); ++k)
        n.grupo(QStringLiteral("Arma") + seq(k))("nSerie=", p.arma[k].nSerie)(
            "tpArma=", pcnConversaoNFe::tpArmaToStr(p.arma[k].tpArma))("nCano=", p.arma[k].nCano)("descr=",
                                                                                                  p.arma[k].descr);
    const TComb &c = p.comb;
    // A product code above zero marks the item as fuel. Without it the tax groups nested here are
    // skipped too.
    if (c.cProdANP > 0)
    {
        const No g = n.grupo(QStringLiteral("Combustivel"));
        g("cProdANP=", inteiro(c.cProdANP))("CODIF=", c.CODIF)("qTemp=", num(c.qTemp))("UFcons=", c.UFcons);
        // The subgroups of the fuel take the item's index and not a count of their own, so the
        // second item shows CIDE002 and ICMSComb002 without any 001 beside them.
        g.grupo(QStringLiteral("CIDE") + seq(i))("qBCprod=", num(c.CIDE.qBCProd))("vAliqProd=", num(c.CIDE.vAliqProd))(
            "vCIDE=", num(c.CIDE.vCIDE));
        g.grupo(QStringLiteral("ICMSComb") + seq(i))("vBCICMS=", num(c.ICMS.vBCICMS))("vICMS=", num(c.ICMS.vICMS))(
            "vBCICMSST=", num(c.ICMS.vBCICMSST))("vICMSST=", num(c.ICMS.vICMSST));
        // This group and the next are shown only when their own base is above zero, each
        // independently of the other.
        if (c.ICMSInter.vBCICMSSTDest > Money())
            g.grupo(QStringLiteral("ICMSInter") + seq(i))("vBCICMSSTDest=", num(c.ICMSInter.vBCICMSSTDest))(
                "vICMSSTDest=", num(c.ICMSInter.vICMSSTDest));
        if (c.ICMSCons.vBCICMSSTCons > Money())
            g.grupo(QStringLiteral("ICMSCons") + seq(i))("vBCICMSSTCons=", num(c.ICMSCons.vBCICMSSTCons))(
                "vICMSSTCons=", num(c.ICMSCons.vICMSSTCons))("UFCons=", c.ICMSCons.UFcons);
    }

    const TImposto &t = d.Imposto;
    const No imp = n.grupo(QStringLiteral("Imposto"));
    // An item shows either ISSQN or ICMS, not both. Any cSitTrib other than the empty value
    // selects ISSQN and leaves out ICMS and ICMSUFDest.
    if (t.ISSQN.cSitTrib != ISSQNcSitTribVazio)
        imp.grupo(QStringLiteral("ISSQN"))("vBC=", num(t.ISSQN.vBC))("vAliq=", num(t.ISSQN.vAliq))(
            "vISSQN=", num(t.ISSQN.vISSQN))("cMunFG=", inteiro(t.ISSQN.cMunFG))("cListServ=", t.ISSQN.cListServ);
    else
    {
        const TICMS &m = t.ICMS;
        imp.grupo(QStringLiteral("ICMS"))("CST=", DOVaDFe::Conversao::CSTICMSToStr(m.CST))(
            "CSOSN=", DOVaDFe::Conversao::CSOSNIcmsToStr(m.CSOSN))("orig=", DOVaDFe::Conversao::OrigToStr(m.orig))(
            "modBC=", pcnConversaoNFe::modBCToStr(m.modBC))("pRedBC=", num(m.pRedBC))("vBC=", num(m.vBC))(
            "pICMS=", num(m.pICMS))("vICMS=", num(m.vICMS))("modBCST=", pcnConversaoNFe::modBCSTToStr(m.modBCST))(
            "pMVAST=", num(m.pMVAST))("pRedBCST=", num(m.pRedBCST))("vBCST=", num(m.vBCST))("pICMSST=", num(m.pICMSST))(
            "vICMSST=", num(m.vICMSST))("vBCSTRet=", num(m.vBCSTRet))("vICMSSTRet=", num(m.vICMSSTRet))(
            "pCredSN=", num(m.pCredSN))("vCredICMSSN=", num(m.vCredICMSSN));
        // Written along with ICMS without a test of its own, so an item without these values shows
        // the group with zeros.
        const TICMSUFDest &u = t.ICMSUFDest;
        imp.grupo(QStringLiteral("ICMSUFDest"))("vBCUFDest=", num(u.vBCUFDest))("pFCPUFDest=", num(u.pFCPUFDest))(
            "pICMSUFDest=", num(u.pICMSUFDest))("pICMSInter=", num(u.pICMSInter))(
            "pICMSInterPart=", num(u.pICMSInterPart))("vFCPUFDest=", num(u.vFCPUFDest))(
            "vICMSUFDest=", num(u.vICMSUFDest))("vICMSUFRemet=", num(u.vICMSUFRemet));
    }
    // IPI, II, PISST and COFINSST appear only when their base is above zero, whereas PIS and
    // COFINS always get a group.
    if (t.IPI.vBC > Money())
        imp.grupo(QStringLiteral("IPI"))("CST=", pcnConversaoNFe::CSTIPIToStr(t.IPI.CST))("clEnq=", t.IPI.clEnq)(
            "CNPJProd=", t.IPI.CNPJProd)("cSelo=", t.IPI.cSelo)("qSelo=", inteiro(t.IPI.qSelo))("cEnq=", t.IPI.cEnq)(
            "vBC=", num(t.IPI.vBC))("qUnid=", num(t.IPI.qUnid))("vUnid=", num(t.IPI.vUnid))("pIPI=", num(t.IPI.pIPI))(
            "vIPI=", num(t.IPI.vIPI));
    if (t.II.vBc > Money())
        imp.grupo(QStringLiteral("II"))("vBc=", num(t.II.vBc))("vDespAdu=", num(t.II.vDespAdu))("vII=", num(t.II.vII))(
            "vIOF=", num(t.II.vIOF));
    // The group is kept in a variable because its leaves are added in two steps: the CST first,
    // then the fields that this CST uses. Codes 01 and 02 show base and rate, 03 shows quantity
    // and value per unit, 99 shows both sets, and any other code leaves the CST alone in the
    // group.
    const No pis = imp.grupo(QStringLiteral("PIS"));
    pis("CST=", DOVaDFe::Conversao::CSTPISToStr(t.PIS.CST));
    if (t.PIS.CST == pis01 || t.PIS.CST == pis02)
        pis("vBC=", num(t.PIS.vBC))("pPIS=", num(t.PIS.pPIS))("vPIS=", num(t.PIS.vPIS));
    else if (t.PIS.CST == pis03)
        pis("qBCProd=", num(t.PIS.qBCProd))("vAliqProd=", num(t.PIS.vAliqProd))("vPIS=", num(t.PIS.vPIS));
    else if (t.PIS.CST == pis99)
        pis("vBC=", num(t.PIS.vBC))("pPIS=", num(t.PIS.pPIS))("qBCProd=", num(t.PIS.qBCProd))(
            "vAliqProd=", num(t.PIS.vAliqProd))("vPIS=", num(t.PIS.vPIS));
    if (t.PISST.vBc > Money())
        imp.grupo(QStringLiteral("PISST"))("vBc=", num(t.PISST.vBc))("pPis=", num(t.PISST.pPis))(
            "qBCProd=", num(t.PISST.qBCProd))("vAliqProd=", num(t.PISST.vAliqProd))("vPIS=", num(t.PISST.vPIS));
    // Follows the same choice by CST as PIS above, so a change to one set of cases usually
    // concerns the other.
    const No cof = imp.grupo(QStringLiteral("COFINS"));
    cof("CST=", DOVaDFe::Conversao::CSTCOFINSToStr(t.COFINS.CST));
    if (t.COFINS.CST == cof01 || t.COFINS.CST == cof02)
        cof("vBC=", num(t.COFINS.vBC))("pCOFINS=", num(t.COFINS.pCOFINS))("vCOFINS=", num(t.COFINS.vCOFINS));
    else if (t.COFINS.CST == cof03)
        cof("qBCProd=", num(t.COFINS.qBCProd))("vAliqProd=", num(t.COFINS.vAliqProd))(
            "vCOFINS=", num(t.COFINS.vCOFINS));
    else if (t.COFINS.CST == cof99)
        cof("vBC=", num(t.COFINS.vBC))("pCOFINS=", num(t.COFINS.pCOFINS))("qBCProd=", num(t.COFINS.qBCProd))(
            "vAliqProd=", num(t.COFINS.vAliqProd))("vCOFINS=", num(t.COFINS.vCOFINS));
    if (t.COFINSST.vBC > Money())
        imp.grupo(QStringLiteral("COFINSST"))("vBC=", num(t.COFINSST.vBC))("pCOFINS=", num(t.COFINSST.pCOFINS))(
            "qBCProd=", num(t.COFINSST.qBCProd))("vAliqProd=", num(t.COFINSST.vAliqProd))(
            "vCOFINS=", num(t.COFINSST.vCOFINS));
}
} // namespace

// Only stores the path, after the delegated constructor has built the window. Nothing is read
// until FormShow, so the path can still be changed up to then.
TfrmConsultaNFCe::TfrmConsultaNFCe(const QString &arquivo, QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmConsultaNFCe(parent, m)
{
    Public_ArquivoXML3 = arquivo;
}

TfrmConsultaNFCe::TfrmConsultaNFCe(QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m), DOVaNFe1(std::make_unique<TDOVaNFe>())
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmConsultaNFCe"));
    setWindowTitle(QStringLiteral(" Consulta NFCe"));
    lblAjuda = new QLabel(QStringLiteral("Clique na Seta a Esquerda para Expandir o XML da NFe"), this);
    trvwNFe = new QTreeWidget(this);
    trvwNFe->setObjectName(QStringLiteral("trvwNFe"));
    trvwNFe->setHeaderHidden(true);
    trvwNFe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnRetorna = new QPushButton(QStringLiteral("Retorna"), this);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnRetorna);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lblAjuda);
    raiz->addWidget(trvwNFe, 1);
    raiz->addLayout(rodape);
    resize(640, 620);
    connect(btnRetorna, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
}

// Defined here and not in the header, because there TDOVaNFe is only declared and the unique_ptr
// needs the full type to delete it.
TfrmConsultaNFCe::~TfrmConsultaNFCe() = default;

// Loads the file and builds the tree, starting from an empty tree and an empty note list so that a
// repeated call does not add the same notes twice. On failure the tree stays empty and the window
// stays usable.
void TfrmConsultaNFCe::FormShow()
{
    trvwNFe->clear();
    TNotasFiscais &notas = DOVaNFe1->NotasFiscais();
    notas.Clear();
    // leu starts as the answer to whether the path is an existing file, so an empty or missing
    // path skips the reader and goes straight to the message below.
    bool leu = QFileInfo(Public_ArquivoXML3).isFile();
    if (leu)
    {
        // a file that does not parse is as invalid as one the reader refuses
        const janelas::Falha invalido = janelas::soAviso(QStringLiteral("Arquivo NFe Inválido"));
        // A step that fails may stop before leu is assigned, which would leave it true from the
        // file test, so it is reset here. The other branch handles a reader that finished but
        // answered false, and raises the same notice by hand.
        if (!janelas::passoFalivel(this, invalido, [&] { leu = notas.LoadFromFile(Public_ArquivoXML3); }))
            leu = false;
        else if (!leu)
            janelas::falhou(this, invalido, {});
    }
    if (!leu)
    {
        // Drops whatever a partial load may have left in the list before telling the user.
        notas.Clear();
        Mensagem(QStringLiteral("Não foi Possível Ler o Arquivo"), QStringLiteral("Leitura de XML"));
        return;
    }
    // One file can hold several notes; each becomes a root of its own.
    for (int i = 0; i < notas.Count(); ++i)
        montaNota(trvwNFe, notas[i].NFe());
}

// Appends to the tree without clearing it, so several calls put notes side by side. It uses only
// its two arguments, and the order of the statements is the order of the groups on screen.
void TfrmConsultaNFCe::montaNota(QTreeWidget *arvore, const TNFe &nfe)
{
    const No raiz{new QTreeWidgetItem(arvore, QStringList{nfe.infNFe.ID})};
    raiz("ID= ", nfe.infNFe.ID);

    const TProcDFe &pr = nfe.procNFe;
    // A note without protocol number and protocol key has no environment to report. The enum would
    // still convert to some value, so tpAmb is left blank in that case; cStat, a plain number, is
    // shown as it is.
    const bool protocolo = !pr.nProt.isEmpty() || !pr.chDFe.isEmpty();
    raiz.grupo(QStringLiteral("procNFe"))("tpAmb= ",
                                          protocolo ? DOVaDFe::Conversao::TipoAmbienteToStr(pr.tpAmb) : QString())(
        "verAplic= ", pr.verAplic)("chNFe= ", pr.chDFe)("dhRecbto= ", dataHora(pr.dhRecbto))("nProt= ", pr.nProt)(
        "digVal= ", pr.digVal)("cStat= ", inteiro(pr.cStat))("xMotivo= ", pr.xMotivo);

    const TIde &ide = nfe.Ide;
    const No gIde = raiz.grupo(QStringLiteral("Ide"));
    gIde("cNF= ", inteiro(ide.cNF))("natOp= ", ide.natOp)("indPag= ", pcnConversaoNFe::IndpagToStr(ide.indPag))(
        "modelo= ", inteiro(ide.modelo))("serie= ", inteiro(ide.serie))("nNF= ", inteiro(ide.nNF))(
        "dEmi= ", dataCurta(ide.dEmi))("dSaiEnt= ", dataCurta(ide.dSaiEnt))("hSaiEnt= ", hora(ide.hSaiEnt))(
        "tpNF= ", DOVaDFe::Conversao::tpNFToStr(ide.tpNF))("finNFe= ", pcnConversaoNFe::FinNFeToStr(ide.finNFe))(
        "verProc= ", ide.verProc)("cUF= ", inteiro(ide.cUF))("cMunFG= ", inteiro(ide.cMunFG))(
        "tpImp= ", DOVaDFe::Conversao::TpImpToStr(ide.tpImp))("tpEmis= ",
                                                              DOVaDFe::Conversao::TipoEmissaoToStr(ide.tpEmis))(
        "cDV= ", inteiro(ide.cDV))("tpAmb= ", DOVaDFe::Conversao::TipoAmbienteToStr(ide.tpAmb))(
        "procEmi= ", DOVaDFe::Conversao::procEmiToStr(ide.procEmi))("dhCont= ", dataHora(ide.dhCont))("xJust= ",
                                                                                                      ide.xJust);
    // The two tests are independent, and the number is the position in the list, not a count per
    // kind. If the first reference is an ECF and the second an NF-e, the captions are refECF001
    // and NFRef002.
    for (int i = 0; i < ide.NFref.Count(); ++i)
    {
        const TNFrefCollectionItem &r = ide.NFref[i];
        if (!r.refNFe.isEmpty())
            gIde.grupo(QStringLiteral("NFRef") + seq(i))("refNFe= ", r.refNFe)("cUF= ", inteiro(r.RefNF.cUF))(
                "AAMM= ", r.RefNF.AAMM)("CNPJ= ", r.RefNF.CNPJ)("modelo= ", inteiro(r.RefNF.modelo))(
                "serie= ", inteiro(r.RefNF.serie))("nNF= ", inteiro(r.RefNF.nNF));
        if (!r.RefECF.nCOO.isEmpty())
            gIde.grupo(QStringLiteral("refECF") + seq(i))("mod= ", pcnConversaoNFe::ECFModRefToStr(r.RefECF.modelo))(
                "nECF= ", r.RefECF.nECF)("nCOO= ", r.RefECF.nCOO);
    }

    const TEmit &e = nfe.Emit;
    const No gEmit = raiz.grupo(QStringLiteral("Emit"));
    gEmit("CNPJCPF= ", e.CNPJCPF)("IE=", e.IE)("xNome=", e.xNome)("xFant=", e.xFant)("IEST=", e.IEST)("IM=", e.IM)(
        "CNAE=", e.CNAE)("CRT=", pcnConversaoNFe::CRTToStr(e.CRT));
    enderecos(gEmit.grupo(QStringLiteral("EnderEmit")), e.EnderEmit);

    const TAvulsa &a = nfe.Avulsa;
    // The group depends on the CNPJ alone, unlike Emit and Dest, which are always present.
    if (!a.CNPJ.isEmpty())
        raiz.grupo(QStringLiteral("Avulsa"))("CNPJ=", a.CNPJ)("xOrgao=", a.xOrgao)("matr=", a.matr)(
            "xAgente=", a.xAgente)("fone=", a.fone)("UF=", a.UF)("nDAR=", a.nDAR)("dEmi=", dataCurta(a.dEmi))(
            "vDAR=", num(a.vDAR))("repEmi=", a.repEmi)("dPag=", dataCurta(a.dPag));

    const TDest &d = nfe.Dest;
    const No gDest = raiz.grupo(QStringLiteral("Dest"));
    gDest("CNPJCPF= ", d.CNPJCPF)("IE=", d.IE)("ISUF=", d.ISUF)("xNome=", d.xNome)("email=", d.Email);
    enderecos(gDest.grupo(QStringLiteral("EnderDest")), d.EnderDest);

    // Items become direct children of the root, between Dest and Total, with no group around them.
    for (int i = 0; i < nfe.Det.Count(); ++i)
        produto(raiz, nfe.Det[i], i);

    const TTotal &t = nfe.Total;
    const No gTot = raiz.grupo(QStringLiteral("Total"));
    const TICMSTot &it = t.ICMSTot;
    gTot.grupo(QStringLiteral("ICMSTot"))("vBC=", num(it.vBC))("vICMS=", num(it.vICMS))("vBCST=", num(it.vBCST))(
        "vST=", num(it.vST))("vProd=", num(it.vProd))("vFrete=", num(it.vFrete))("vSeg=", num(it.vSeg))(
        "vDesc=", num(it.vDesc))("vII=", num(it.vII))("vIPI=", num(it.vIPI))("vPIS=", num(it.vPIS))(
        "vCOFINS=", num(it.vCOFINS))("vOutro=", num(it.vOutro))("vNF=", num(it.vNF))(
        "vFCPUFDest=", num(it.vFCPUFDest))("vICMSUFDest=", num(it.vICMSUFDest))("vICMSUFRemet=", num(it.vICMSUFRemet));
    // Service totals appear only with a service value above zero; ICMSTot and retTrib are shown
    // even when all their amounts are zero.
    if (t.ISSQNtot.vServ > Money())
        gTot.grupo(QStringLiteral("ISSQNtot"))("vServ=", num(t.ISSQNtot.vServ))("vBC=", num(t.ISSQNtot.vBC))(
            "vISS=", num(t.ISSQNtot.vISS))("vPIS=", num(t.ISSQNtot.vPIS))("vCOFINS=", num(t.ISSQNtot.vCOFINS));
    const TretTrib &rt = t.retTrib;
    gTot.grupo(QStringLiteral("retTrib"))("vRetPIS=", num(rt.vRetPIS))("vRetCOFINS=", num(rt.vRetCOFINS))(
        "vRetCSLL=", num(rt.vRetCSLL))("vBCIRRF=", num(rt.vBCIRRF))("vIRRF=", num(rt.vIRRF))(
        "vBCRetPrev=", num(rt.vBCRetPrev))("vRetPrev=", num(rt.vRetPrev));

    const TTransp &tr = nfe.Transp;
    const No gTr = raiz.grupo(QStringLiteral("Transp"));
    // modFrete belongs to the transport part itself but is listed inside this group, as its first
    // leaf.
    gTr.grupo(QStringLiteral("Transporta"))("modFrete=", pcnConversaoNFe::modFreteToStr(tr.modFrete))(
        "CNPJCPF=", tr.Transporta.CNPJCPF)("xNome=", tr.Transporta.xNome)("IE=", tr.Transporta.IE)(
        "xEnder=", tr.Transporta.xEnder)("xMun=", tr.Transporta.xMun)("UF=", tr.Transporta.UF);
    gTr.grupo(QStringLiteral("retTransp"))("vServ=", num(tr.retTransp.vServ))("vBCRet=", num(tr.retTransp.vBCRet))(
        "pICMSRet=", num(tr.retTransp.pICMSRet))("vICMSRet=", num(tr.retTransp.vICMSRet))("CFOP=", tr.retTransp.CFOP)(
        "cMunFG=", inteiro(tr.retTransp.cMunFG));
    gTr.grupo(QStringLiteral("veicTransp"))("placa=", tr.veicTransp.placa)("UF=", tr.veicTransp.UF)(
        "RNTC=", tr.veicTransp.RNTC);
    for (int i = 0; i < tr.Reboque.Count(); ++i)
        gTr.grupo(QStringLiteral("Reboque") + seq(i))("placa=", tr.Reboque[i].placa)("UF=", tr.Reboque[i].UF)(
            "RNTC=", tr.Reboque[i].RNTC);
    for (int i = 0; i < tr.Vol.Count(); ++i)
    {
        const TVolCollectionItem &v = tr.Vol[i];
        const No gv = gTr.grupo(QStringLiteral("Volume") + seq(i));
        gv("qVol=", inteiro(v.qVol))("esp=", v.esp)("marca=", v.marca)("nVol=", v.nVol)("pesoL=", num(v.pesoL))(
            "pesoB=", num(v.pesoB));
        // The caption joins the volume number and the seal number, so the first seal of the second
        // volume is Lacre002001.
        for (int k = 0; k < v.Lacres.Count(); ++k)
            gv.grupo(QStringLiteral("Lacre") + seq(i) + seq(k))("nLacre=", v.Lacres[k].nLacre);
    }

    const TCobr &cb = nfe.Cobr;
    const No gCobr = raiz.grupo(QStringLiteral("Cobr"));
    gCobr.grupo(QStringLiteral("Fat"))("nFat=", cb.Fat.nFat)("vOrig=", num(cb.Fat.vOrig))("vDesc=", num(cb.Fat.vDesc))(
        "vLiq=", num(cb.Fat.vLiq));
    // Fat above is written in any case, while a note without instalments simply gets no Duplicata
    // group.
    for (int i = 0; i < cb.Dup.Count(); ++i)
        gCobr.grupo(QStringLiteral("Duplicata") + seq(i))("nDup=", cb.Dup[i].nDup)("dVenc=", dataCurta(cb.Dup[i].dVenc))(
            "vDup=", num(cb.Dup[i].vDup));

    const TInfAdic &ia = nfe.InfAdic;
    const No gInf = raiz.grupo(QStringLiteral("InfAdic"));
    gInf("infCpl=", ia.infCpl)("infAdFisco=", ia.infAdFisco);
    for (int i = 0; i < ia.obsCont.Count(); ++i)
        gInf.grupo(QStringLiteral("obsCont") + seq(i))("xCampo=", ia.obsCont[i].xCampo)("xTexto=", ia.obsCont[i].xTexto);
    for (int i = 0; i < ia.obsFisco.Count(); ++i)
        gInf.grupo(QStringLiteral("obsFisco") + seq(i))("xCampo=", ia.obsFisco[i].xCampo)(
            "xTexto=", ia.obsFisco[i].xTexto);
    for (int i = 0; i < ia.procRef.Count(); ++i)
        gInf.grupo(QStringLiteral("procRef") + seq(i))("nProc=", ia.procRef[i].nProc)(
            "indProc=", pcnConversaoNFe::indProcToStr(ia.procRef[i].indProc));

    // exporta and compra come last, and each is left out when its first field is empty.
    if (!nfe.exporta.UFembarq.isEmpty())
        raiz.grupo(QStringLiteral("exporta"))("UFembarq=", nfe.exporta.UFembarq)("xLocEmbarq=", nfe.exporta.xLocEmbarq);
    if (!nfe.compra.xNEmp.isEmpty())
        raiz.grupo(QStringLiteral("compra"))("xNEmp=", nfe.compra.xNEmp)("xPed=", nfe.compra.xPed)(
            "xCont=", nfe.compra.xCont);
}

// Walks each root depth first, writing a node before its children, so the lines follow the order
// on screen whether or not branches are expanded. A tree without roots gives an empty string, and
// the last line also ends in a line break.
QString TfrmConsultaNFCe::texto(const QTreeWidget *arvore)
{
    QString out;
    // A std::function is used because the lambda must be able to call itself by name; the capture
    // by reference is fine since it runs only inside this call.
    const std::function<void(const QTreeWidgetItem *, int)> escreve = [&](const QTreeWidgetItem *it, int nivel)
    {
        // A root has no indent, its groups have two blanks and their leaves four, as in a cStat
        // line under procNFe.
        out += QString(nivel * 2, u' ') + it->text(0) + u'\n';
        for (int i = 0; i < it->childCount(); ++i)
            escreve(it->child(i), nivel + 1);
    };
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
        escreve(arvore->topLevelItem(i), 0);
    return out;
}
