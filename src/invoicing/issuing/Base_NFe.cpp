/*
 * Common base of the note issuing windows: it builds the shared totals, carrier and key fields,
 * keeps the issuing state and reads the records a note needs. Database reads go through leu, whose
 * result tells whether the read ran, while an empty optional tells that no row was found.
 * LeDestinatario passes the partner's row to leDestinatario, which fills the recipient fields and
 * returns an empty text or a refusal starting with "ERR.". ApagarSoap clears the message files
 * left in the save folder.
 */
#include "invoicing/issuing/Base_NFe.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/issuing/TextosEmissao.h"
#include "invoicing/issuing/dados/EmissaoSql.h"
#include "invoicing/issuing/dados/TransportadoraSql.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{
// The component's message files: request and reply copies, voiding messages, batch-1 messages, processed events
// and voidings. A note saved here ("<44 digits>-nfe.xml") and the event windows' reply copies are kept.
bool ehArquivoDeMensagem(const QString &nome)
{
    static const QRegularExpression nota(QStringLiteral("^\\d{44}-nfe\\.xml$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // The files to keep must be recognised before the marks are searched: a key whose last digit
    // is 1 gives a name containing "1-", and the saved note would be deleted as a message.
    if (nota.match(nome).hasMatch())
        return false;
    const QString maiusculo = nome.toUpper();
    // Same reason as for the note: a reply copy's name may also contain one of the marks below.
    if (maiusculo.endsWith(QStringLiteral("-CARTA.XML")) || maiusculo.endsWith(QStringLiteral("-CANCELAMENTO.XML")))
        return false;
    // A mark counts anywhere in the name, and the name is in capitals by now, so a new mark must
    // be written in capitals too.
    for (const char *marca : {"SOAP", "-INU", "1-", "-PROC"})
        if (maiusculo.contains(QLatin1String(marca)))
            return true;
    return false;
}
} // namespace

TBaseNFe::TBaseNFe(QWidget *parent, const janelas::Com<janelas::Leituras, janelas::Cifra> &m) : TFormBase(parent, m), m_faces(m)
{
    // The controls must exist before FormCreate, which walks the window's children. As this is the
    // constructor, the versions of TBaseNFe run here, even where a derived window has its own.
    setupUi();
    DOVaNFeDANFEFR1.SetDOVaNFe(&DOVaNFe1);
    FormCreate();
}

TBaseNFe::~TBaseNFe()
{
    // Breaks the link made in the constructor, so the DANFE object holds no pointer to DOVaNFe1
    // while the members are destroyed.
    DOVaNFeDANFEFR1.SetDOVaNFe(nullptr);
}

void TBaseNFe::setupUi()
{
    setObjectName(QStringLiteral("BaseNFe"));
    setWindowTitle(QStringLiteral(" Form Base NFe"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto *raiz = new QVBoxLayout(this);
    lbl_MensagemNFe = new QLabel(QStringLiteral("< NFe de Venda de Mercadorias >"), this);
    lbl_MensagemNFe->setObjectName(QStringLiteral("lbl_MensagemNFe"));
    QFont negrito = lbl_MensagemNFe->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    lbl_MensagemNFe->setFont(negrito);
    lbl_MensagemNFe->setAlignment(Qt::AlignCenter);
    raiz->addWidget(lbl_MensagemNFe);

    lbl_Certificado = new QLabel(this);
    lbl_Certificado->setObjectName(QStringLiteral("lbl_Certificado"));
    lbl_Certificado->hide();
    raiz->addWidget(lbl_Certificado);

    // Creates a field and stores it in the member passed by reference. Fields start disabled
    // unless asked otherwise, because the totals are shown here, not typed.
    const auto edit = [this](QLineEdit *&e, const char *nome, bool habilitado = false)
    {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setAlignment(Qt::AlignRight);
        e->setEnabled(habilitado);
        return e;
    };

    auto *totais = new QGroupBox(QStringLiteral("Totais da Nota"), this);
    auto *g = new QGridLayout(totais);
    struct Campo
    {
        // A reference to the member pointer, not a copy: the loop creates the widget through it,
        // so the member itself gets set.
        QLineEdit *&edit;
        const char *nome;
        const char *rotulo;
    };
    const Campo campos[] = {
        {edt_BaseIcms, "edt_BaseIcms", "Base Icms"},      {edt_ValIcms, "edt_ValIcms", "Valor Icms"},
        {edt_BaseSt, "edt_BaseSt", "Base St"},            {edt_ValorSt, "edt_ValorSt", "Valor St"},
        {edt_TotFecp, "edt_TotFecp", "Fecp"},             {edt_TotFecpST, "edt_TotFecpST", "Fecp St"},
        {edt_Ipi, "edt_Ipi", "IPI"},                      {edt_TotPis, "edt_TotPis", "Total Pis"},
        {edt_TotCofins, "edt_TotCofins", "Total Cofins"}, {edt_totDeson, "edt_totDeson", "Desonerado"},
        {edt_Frete, "edt_Frete", "Frete"},                {edt_Seguro, "edt_Seguro", "Seguro"},
        {edt_Desconto, "edt_Desconto", "Desconto"},       {edt_Encargos, "edt_Encargos", "Encargos"},
        {edt_TotalNota, "edt_TotalNota", "Total Nota"},
    };
    int i = 0;
    for (const Campo &c : campos)
    {
        // Five fields to a line, each line using two grid rows, label above field. Field 7, "Total
        // Pis", gets (7 / 5) * 2 = 2 and 7 % 5 = 2: its label is at row 2, column 2, and its field
        // at row 3.
        const int linha = (i / 5) * 2;
        const int coluna = i % 5;
        g->addWidget(janelas::rotulo(QString::fromUtf8(c.rotulo), totais), linha, coluna);
        g->addWidget(edit(c.edit, c.nome), linha + 1, coluna);
        ++i;
    }
    raiz->addWidget(totais);
    // The order of the addWidget and setup calls is the order on screen: totals, items, buttons,
    // then the key and the reply.
    setupItens(raiz);
    setupBotoes(raiz);
    // Hidden and in no layout; it only holds a value.
    edit(edt_TotProd, "edt_TotProd")->hide();

    // Carrier values, hidden: the carrier dialog's caller fills them.
    const Campo transp[] = {
        {edt_CnpjTransp, "edt_CnpjTransp", ""}, {edt_RazaoTransp, "edt_RazaoTransp", ""},
        {edt_EndeTransp, "edt_EndeTransp", ""}, {edt_UfTransp, "edt_UfTransp", ""},
        {edt_MunTransp, "edt_MunTransp", ""},   {edt_InscrTransp, "edt_InscrTransp", ""},
        {edt_QtdVol, "edt_QtdVol", ""},         {edt_especie, "edt_especie", ""},
        {edt_Liq, "edt_Liq", ""},               {edt_Bruto, "edt_Bruto", ""},
    };
    for (const Campo &c : transp)
        edit(c.edit, c.nome, true)->hide();

    auto *chave = new QHBoxLayout;
    chave->addWidget(janelas::rotulo(QStringLiteral("Chave NFe"), this));
    edit(edt_ChaveNF, "edt_ChaveNF", true);
    edt_ChaveNF->setAlignment(Qt::AlignLeft);
    // Read-only rather than disabled, so the key can still be selected and copied.
    edt_ChaveNF->setReadOnly(true);
    // Wide enough for 48 zeros, which leaves some room around the 44 digits of a key.
    edt_ChaveNF->setMinimumWidth(edt_ChaveNF->fontMetrics().horizontalAdvance(QString(48, u'0')));
    chave->addWidget(edt_ChaveNF, 1);
    raiz->addLayout(chave);

    edit(edt_NFeReferenciada, "edt_NFeReferenciada", true);
    TFormBase::setMaxLength(edt_NFeReferenciada, 44);
    edt_NFeReferenciada->hide();

    wbRespWeb = new QTextBrowser(this);
    wbRespWeb->setObjectName(QStringLiteral("wbRespWeb"));
    // A click on a link in the reply must not make the browser leave the page it shows.
    wbRespWeb->setOpenLinks(false);
    wbRespWeb->hide();
    raiz->addWidget(wbRespWeb, 1);
}

void TBaseNFe::FormCreate()
{
    pnNota = 0;
    pObservacao.clear();
    Public_Recebimento = 0;
    TFormBase::FormCreate();
    // Connects the key handler to the inputs that exist at this moment; one created later has to
    // be connected by whoever creates it.
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
            OnKeyDown(w, &TBaseNFe::keydown);
    vinculaItens();
    // Disabled controls keep the normal background.
    for (QWidget *w : findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) &&
            !w->isEnabled())
            TFormBase::setColour(w, TFormBase::CorNormal());
    pMatriz_CstIpi = {QStringLiteral("50-Saída Tributada"),        QStringLiteral("51-Saída Tributada c/Alíquota Zero"),
                      QStringLiteral("52-Saída Isenta"),           QStringLiteral("53-Saída Não Tributada"),
                      QStringLiteral("54-Saída Imune"),            QStringLiteral("55-Saída com Suspensão"),
                      QStringLiteral("99-Outras Saídas")};
}

void TBaseNFe::FormClose()
{
    meios().banco.Desconecta();
}

void TBaseNFe::Mensagem(const QString &Msg, const QString &Cab)
{
    ui::showMessage(Msg, Cab, ui::MsgKind::Information, this);
}

bool TBaseNFe::Confirma(const QString &Msg)
{
    return ui::askYesNo(Msg, QStringLiteral("Confirmação"), this);
}

// Replaces the whole state, including the UF_DDM that leDestinatario derives, so it must come
// before the recipient is read. The two public fields are copies: changing estado afterwards does
// not update them.
void TBaseNFe::DefineEstado(const EstadoEmissao &e)
{
    estado = e;
    Public_UF_Loja = e.UF_Loja;
    Publico_ChaveNFe = e.ChaveNFe;
}

bool TBaseNFe::leu(const std::function<void()> &le)
{
    // Only success or failure comes back, so callers declare the result outside the lambda and let
    // the lambda fill it.
    return janelas::passoBanco(this, janelas::semLeitura(), le);
}

bool TBaseNFe::LeUltimaNota(int loja, int serie)
{
    std::optional<emissao::Reserva> reserva;
    if (!leu([&] { reserva = emissao::leUltimaReserva(meios().banco, m_faces.leituras, loja, serie); }))
        return false;
    // The read worked but the store has no starting number for this series. The user is told, and
    // pnNota and pnSerie keep their earlier values.
    if (!reserva)
    {
        Mensagem(QStringLiteral("CUIDADO: Peça para Manutenção Parametrizar o Número Inicial/Série da NFe dessa Loja"),
                 QStringLiteral("Emissão de NFe"));
        return false;
    }
    pnNota = reserva->nota;
    pnSerie = reserva->serie;
    return true;
}

bool TBaseNFe::LeDestinatario(const QString &cnpj, QString &recusa)
{
    // Cleared first, so the caller can tell the two failures apart: false with an empty text means
    // that the read failed or found no partner, false with a text means that the data was refused.
    recusa.clear();
    janelas::conecta(this);
    std::optional<QStringList> linha;
    if (!leu([&] { linha = emissao::leParceiro(meios().banco, m_faces.leituras, cnpj); }) || !linha)
        return false;
    recusa = leDestinatario(*linha);
    return recusa.isEmpty();
}

void TBaseNFe::LeLojaDestino(int loja)
{
    std::optional<std::pair<QString, QString>> cnpjRazao;
    // Without a row the previous store's values stay in place.
    if (!leu([&] { cnpjRazao = emissao::leLoja(meios().banco, m_faces.leituras, loja); }) || !cnpjRazao)
        return;
    Public_CnpjLojaDestino = cnpjRazao->first;
    // The window may have no field for the recipient's name, so null is accepted.
    if (QLineEdit *razao = edtRazaoDestinatario())
        razao->setText(cnpjRazao->second);
}

bool TBaseNFe::ParcelaPaga(const QString &nota, const QString &serie, const QString &cnpj, const QString &idNfe)
{
    QList<emissao::Parcela> parcelas;
    if (!leu([&] { parcelas = emissao::leParcelas(meios().banco, m_faces.leituras, nota, serie, cnpj, idNfe); }))
        return false;
    // An instalment counts as paid only when pagoEm has more than 5 characters and there is a paid
    // value; either one alone is not enough. The first one found is named and ends the search.
    for (const emissao::Parcela &p : parcelas)
        if (p.pagoEm.size() > 5 && p.valorPago)
        {
            Mensagem(QStringLiteral("ATENÇÃO: A parcela ") + p.numero +
                         QStringLiteral(" foi Paga. Não Podemos excluir antes do Estorno"),
                     QStringLiteral("Exclusão Parcelas"));
            return true;
        }
    return false;
}

QString TBaseNFe::leDestinatario(const QStringList &linha)
{
    // Fields are taken by position, so they depend on the column order leParceiro returns. The row
    // needs at least 19 columns, as index 18 is read and at() does not accept an index outside the
    // list.
    const auto col = [&linha](int i) { return linha.at(i); };
    PDnumero = col(10);
    PDcomplemento = col(11);
    PDbairro = col(12);
    PDcidade = col(13);
    PDcep = col(14);
    PDcod_uf = col(15);
    PDcod_mun = col(16);
    PDfones = col(17);
    PDendereco = col(18);
    const QString uf = col(8);

    // Only type "d" carries the partner's state; for other types it is cleared, so that an earlier
    // partner's state does not remain.
    estado.UF_DDM = estado.tipo_nf == u"d" ? uf : QString();

    // Each failing check replaces the answer, so the last one is told; a blank field also says which.
    QString resposta;
    if (!ChecaLength(PDcidade, QStringLiteral("Cidade")))
        resposta = QStringLiteral("ERR.Preencha a Cidade do Fornecedor");
    if (!ChecaLength(PDcep, QStringLiteral("CEP")))
        resposta = QStringLiteral("ERR.Preencha o Código CEP do Fornecedor");
    // A blank code shows the field messages as well, while "00" is refused through the answer
    // alone.
    if (!ChecaLength(PDcod_uf, QStringLiteral("Código da UF")) || PDcod_uf == u"00")
        resposta = QStringLiteral("ERR.Preencha o Código do Estado do Fornecedor");
    if (PDcod_mun == u"00000" || !ChecaLength(PDcod_mun, QStringLiteral("Código do Município")))
        resposta = QStringLiteral("ERR.Preencha o Código do Município do Fornecedor");
    // a note without the house number still goes, numbered "0000"
    if (!ChecaLength(PDnumero, QStringLiteral("Pnumero")))
        PDnumero = QStringLiteral("0000");
    const auto falha = [&resposta](const QString &texto) { resposta = QStringLiteral("ERR.") + texto; };

    pDCNPJ = col(0);
    const int tipIcms = col(4).trimmed().toInt();
    // 0 gives "1", 1 gives "2" and 2 gives "9"; a blank column converts to 0 and so gives "1". The
    // "2" is only passing through, as it is turned into "9" further down.
    pDTipoICMS = tipIcms == 2 ? QStringLiteral("9") : QString::number(tipIcms + 1);
    pCRT = col(7).toInt();
    // Shifted by one and capped at 3: 0 gives "1", 1 gives "2", and 2 or more gives "3". pCRT
    // keeps the value as read.
    pDCRT = QString::number(qMin(pCRT + 1, 3));
    pDTipoCliente = col(6);
    PdRazao = col(2);

    // "0" is checked as a company, by CNPJ. Any other type is checked as a person, by CPF, and
    // gets "9" whatever the column said.
    if (pDTipoCliente == u"0")
    {
        if (!TFuncGerais::isCNPJ(pDCNPJ))
            falha(QStringLiteral("CNPJ Inválido"));
    }
    else
    {
        pDTipoICMS = QStringLiteral("9");
        if (!TFuncGerais::isCPF(pDCNPJ))
            falha(QStringLiteral("CPF Inválido"));
    }
    // Must come before the registration checks below, which treat only "1" and "9".
    if (pDTipoICMS == u"2")
        pDTipoICMS = QStringLiteral("9");

    Public_cUF_Dest = uf;
    if (TFuncGerais::RetornaUF(uf) == u"Erro")
        falha(QStringLiteral("Sigla do Estado Inválida"));
    pDUF = uf;

    const QString inscricao = col(1);
    // Empty when the registration doesn't pass the state's check, in which case pDIE stays empty
    // too. Whether that refuses the partner depends on the type tested next.
    const auto checada = TFuncGerais::calculaDvInscricao(inscricao, uf);
    pDIE = checada ? TFuncGerais::So_NumerosT(*checada) : QString();
    if (pDTipoICMS == u"1" && !checada)
        falha(QStringLiteral("Inscrição Estadual Inválida"));
    if (pDTipoICMS == u"9")
    {
        const QString digitos = TFuncGerais::So_NumerosT(inscricao);
        // True for "000", where 3 zeros equal 3 digits, and for a text without digits such as
        // "ISENTO", where 0 equals 0. Both mean that there is no registration: the partner is
        // accepted and pDIE is cleared. With "9", only a real number that fails the check is
        // refused.
        const bool zero = digitos.count(u'0') == digitos.size();
        if (!zero && !checada)
            falha(QStringLiteral("Inscrição Estadual Inválida"));
        if (zero)
            pDIE.clear();
    }

    return resposta;
}

bool TBaseNFe::ChecaLength(const QString &lCampo, const QString &lMensagem)
{
    // Spaces alone count as blank, but the caller's text is not trimmed. A blank field shows two
    // messages in a row, the second asking for the record to be corrected.
    if (!lCampo.trimmed().isEmpty())
        return true;
    const QString titulo = QStringLiteral("Validação Dados do Destinatário");
    Mensagem(QStringLiteral("O Campo ") + lMensagem + QStringLiteral(" Deve ser Estar corretamente Preenchido p/Emissão da Nota"),
             titulo);
    Mensagem(QStringLiteral("Acerte o Cadastro de Clientes/Fornecedores, por gentileza"), titulo);
    return false;
}

void TBaseNFe::ApagarSoap()
{
    QDir pasta(Public_PathSalvar);
    // The empty path is tested on its own because QDir takes it as the current directory, which
    // exists, and the files there would be deleted.
    if (Public_PathSalvar.isEmpty() || !pasta.exists())
        return;
    // Looks at this folder only, not at those below it. The list is complete before the first
    // removal, so deleting doesn't disturb the loop.
    for (const QFileInfo &f : pasta.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (ehArquivoDeMensagem(f.fileName()))
            QFile::remove(f.absoluteFilePath());
}
