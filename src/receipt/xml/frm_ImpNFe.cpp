/*
 * Opens a supplier's XML for the chosen store, either by the access key looked up in the search
 * folder or through the file dialog. Both ways end in carrega, which reads the file into m_nfe,
 * followed by Carrega_XML, which checks its first note and goes on to the items. The store number
 * travels in pLoja, kept by the combo's handler, while the state and regime are cut from the
 * combo's text at each start of an import. The search folder lives in a text file beside the
 * program: porDialogo rewrites it, and pastaDeBusca reads it again on each call.
 */
#include "receipt/xml/frm_ImpNFe.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "nfe/componente/DOVaNFe.h"
#include "platform/fiscal/DigitText.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"
#include "receipt/VarRecebimento.h"
#include "receipt/xml/dados/ImpNFeSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace receipt::xml;

namespace
{
const QString kCaptionImpNFe = QStringLiteral("Entrada NFe via XML - RNF001");
const QString ArquivoPasta = QStringLiteral("ParDirBusca.Txt");

// A file of the folder by its name, whatever the letter case of the name on disk.
QString achaSemCaixa(const QString &pasta, const QString &nome)
{
    // The folder is listed and compared name by name because a direct lookup would miss
    // "NFE-...XML" on a file system that tells letter cases apart. The first match in the listing
    // wins; an empty result means no match, or a folder that does not exist.
    const QDir dir(pasta);
    for (const QString &e : dir.entryList(QDir::Files))
        if (e.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}
} // namespace

TfrmImpNFe::TfrmImpNFe(QWidget *parent, const janelas::MeiosTodosRelatorio &m)
    : TFormBase(parent, m), m_nfe(std::make_unique<TDOVaNFe>()), m_faces(m)
{
    setupUi();
    FormCreate();
    // activated also fires when the user picks the entry already selected, currentIndexChanged
    // also when code changes the selection. A new choice by the user therefore runs the handler
    // twice, which only stores the same two characters again.
    connect(cmb_Loja, &QComboBox::activated, this, [this] { cmb_LojaChange(); });
    connect(cmb_Loja, &QComboBox::currentIndexChanged, this, [this] { cmb_LojaChange(); });
    OnKeyPress(edtChaveNFe, &TfrmImpNFe::edtChaveNFeKeyPress);
    connect(img2, &QToolButton::clicked, this, &TfrmImpNFe::img2Click);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmImpNFe::btnDesfazClick);
}

// Defined here, where TDOVaNFe and ImpNFeSql are complete types: the header only declares them,
// and a unique_ptr cannot delete an incomplete type.
TfrmImpNFe::~TfrmImpNFe() = default;

ImpNFeSql &TfrmImpNFe::sql()
{
    // Built at the first database step rather than with the window, so the callers reach it after
    // they have connected. The same object then serves the later steps.
    if (!m_dados)
        m_dados = std::make_unique<ImpNFeSql>(TFormBase::meios().banco.conexao());
    return *m_dados;
}

void TfrmImpNFe::setupUi()
{
    setObjectName(QStringLiteral("frmImpNFe"));
    setWindowTitle(kCaptionImpNFe);
    setFixedSize(569, 463);

    const auto leitura = [this](const char *nome)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setEnabled(false);
        return e;
    };
    cmb_Loja = new QComboBox(this);
    cmb_Loja->setObjectName(QStringLiteral("cmb_Loja"));
    edtChaveNFe = new QLineEdit(this);
    edtChaveNFe->setObjectName(QStringLiteral("edtChaveNFe"));
    setMaxLength(edtChaveNFe, 44);
    auto *grupo = new QGroupBox(QStringLiteral(" Prioridade de Busca "), this);
    opRd_TipoCarga0 = new QRadioButton(QStringLiteral("0-Ean Tributado, depois Cód.Fornecedor"), grupo);
    opRd_TipoCarga1 = new QRadioButton(QStringLiteral("1-Cód.Fornecedor,depois Ean Tributado"), grupo);
    // Barcode first is the default. casaItens passes this button's state to the match query as
    // eanPrimeiro, so the second button needs no reading of its own: sharing the group box makes
    // the two exclude each other.
    opRd_TipoCarga0->setChecked(true);
    auto *g = new QVBoxLayout(grupo);
    g->addWidget(opRd_TipoCarga0);
    g->addWidget(opRd_TipoCarga1);
    img2 = janelas::botao(QStringLiteral("img2"), QStringLiteral("Importa XML"),
                          QStringLiteral("Importa XML Nota Fiscal Eletrônica"), this);
    btnDesfaz = new QPushButton(QStringLiteral("Abandona"), this);
    btnDesfaz->setObjectName(QStringLiteral("btnDesfaz"));
    btnDesfaz->setFlat(true);
    edt_Cnpj = leitura("edt_Cnpj");
    edt_Razao = leitura("edt_Razao");
    edt_endereco = leitura("edt_endereco");
    edt_Emissao = leitura("edt_Emissao");
    edt_TotalNota = leitura("edt_TotalNota");
    edt_InfAdic = leitura("edt_InfAdic");
    m1 = new QPlainTextEdit(this);
    m1->setObjectName(QStringLiteral("m1"));
    m1->setEnabled(false);
    m1->setMaximumHeight(60);
    lbl_Regime = new QLabel(this);
    lbl_Regime->hide();
    lbl_Operacao = new QLabel(this);
    lblBuscaPadrao = new QLabel(this);
    lblPedido = new QLabel(this);
    QFont negrito = lblPedido->font();
    negrito.setBold(true);
    negrito.setItalic(true);
    lblPedido->setFont(negrito);
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lbl_Aguarde->hide();

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lblPedido);
    auto *topo = new QGridLayout;
    topo->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), 0, 0);
    topo->addWidget(cmb_Loja, 1, 0);
    topo->addWidget(grupo, 0, 1, 2, 1);
    topo->addWidget(janelas::rotulo(QStringLiteral("Leia a Chave do Danfe c/Scanner ou Digite a Chave caso prefira."),
                                    this),
                    2, 0, 1, 2);
    topo->addWidget(edtChaveNFe, 3, 0, 1, 2);
    topo->setColumnStretch(0, 1);
    raiz->addLayout(topo);
    auto *cab = new QGridLayout;
    cab->addWidget(janelas::rotulo(QStringLiteral("CNPJ"), this), 0, 0);
    cab->addWidget(edt_Cnpj, 1, 0);
    cab->addWidget(janelas::rotulo(QStringLiteral("Razão Social"), this), 0, 1, 1, 2);
    cab->addWidget(edt_Razao, 1, 1, 1, 2);
    cab->addWidget(edt_endereco, 2, 0, 1, 3);
    cab->addWidget(janelas::rotulo(QStringLiteral("Emissão"), this), 3, 0);
    cab->addWidget(edt_Emissao, 4, 0);
    cab->addWidget(janelas::rotulo(QStringLiteral("Total R$"), this), 3, 1);
    cab->addWidget(edt_TotalNota, 4, 1);
    cab->addWidget(lbl_Regime, 4, 2);
    cab->addWidget(edt_InfAdic, 5, 0, 1, 3);
    cab->addWidget(m1, 6, 0, 1, 3);
    cab->addWidget(lbl_Operacao, 7, 0, 1, 3);
    raiz->addLayout(cab, 1);
    raiz->addWidget(lblBuscaPadrao);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lbl_Aguarde);
    botoes->addStretch();
    botoes->addWidget(img2);
    botoes->addWidget(btnDesfaz);
    raiz->addLayout(botoes);
}

QString TfrmImpNFe::arquivoPasta()
{
    return programdir::file(ArquivoPasta);
}

std::optional<QString> TfrmImpNFe::pastaDoArquivo()
{
    QFile f(arquivoPasta());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QString linha = QString::fromUtf8(f.readLine(4096));
    // Line-end characters are dropped, but blanks are kept as part of the folder's name. The test
    // for an empty line must come after this loop, or a file holding just a line break would name
    // a folder.
    while (linha.endsWith(u'\n') || linha.endsWith(u'\r'))
        linha.chop(1);
    // an empty file names no folder: the program's own is used as when it is missing
    if (linha.isEmpty())
        return std::nullopt;
    return linha;
}

QString TfrmImpNFe::pastaDeBusca()
{
    return pastaDoArquivo().value_or(programdir::path() + QStringLiteral("XML/"));
}

void TfrmImpNFe::closeEvent(QCloseEvent *event)
{
    // Abandona and fecha() both go through close(), so the shared query is closed here for each of
    // these ways out, before the base class handles the event.
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}

void TfrmImpNFe::aguarde(bool mostra)
{
    lbl_Aguarde->setVisible(mostra);
}

void TfrmImpNFe::FormShow()
{
    aguarde(false);
    pLoja = QStringLiteral("00");
    {
        // Without the blocker, the first addItem would select its entry and the handler would put
        // that store into pLoja. The later setCurrentIndex(-1) would not undo it, since
        // cmb_LojaChange ignores an empty text, and the window would open with a store nobody
        // chose.
        const QSignalBlocker bloqueio(cmb_Loja);
        cmb_Loja->clear();
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            cmb_Loja->addItem(sessao().lojasRede[i]);
        cmb_Loja->setCurrentIndex(-1);
    }
    if (Public_Pedidos)
        lblPedido->setText(kCaptionImpNFe + QStringLiteral(" - Importando Pedido Nº ") + Public_NumPedido);
    // Entry 0 of lojasRede is not offered, so a size of 2 means a single store, which is selected
    // at once. With more stores pLoja stays "00" until the user picks one.
    if (sessao().lojasRede.size() == 2)
    {
        cmb_Loja->setCurrentIndex(0);
        pLoja = cmb_Loja->currentText().left(2);
    }
    lblBuscaPadrao->setText(QStringLiteral("Busca Padrão em: ") + pastaDeBusca());
    edtChaveNFe->clear();
}

void TfrmImpNFe::cmb_LojaChange()
{
    const QString entrada = cmb_Loja->currentText();
    // An empty text, as when the selection is cleared, keeps the last store instead of blanking
    // pLoja.
    if (!entrada.isEmpty())
        pLoja = entrada.left(2);
}

void TfrmImpNFe::edtChaveNFeKeyPress(QObject *, QChar &Key)
{
    // Enter, which barcode scanners commonly send after the code, starts the import like the
    // button. The key is cleared first, because img2Click may open modal windows before it
    // returns.
    if (Key == QChar(13))
    {
        Key = QChar(0);
        img2Click();
    }
}

void TfrmImpNFe::btnDesfazClick()
{
    close();
}

void TfrmImpNFe::fecha()
{
    close();
}

void TfrmImpNFe::img2Click()
{
    if (!TFormBase::meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
        cmb_Loja->setFocus();
        return;
    }
    const QString pasta = pastaDeBusca();
    lblBuscaPadrao->setText(QStringLiteral("Busca Padrão em: ") + pasta);
    const QString entrada = cmb_Loja->currentText();
    // Cut from the combo's text at each import because cmb_LojaChange keeps only the store number.
    // importacao later hands both to the conference window.
    wUF = receipt::aposMarca(entrada, QStringLiteral("| "), 2);
    wRegime = receipt::aposMarca(entrada, QStringLiteral("Regime: "), 1);
    // Length alone picks the way: an empty field or 43 characters open the file dialog, while 44
    // characters with a letter among them go to porChave and end in its not-found message.
    if (edtChaveNFe->text().trimmed().size() >= 44)
        porChave();
    else
        porDialogo();
}

void TfrmImpNFe::porChave()
{
    const QString pasta = pastaDeBusca();
    const QString chave = edtChaveNFe->text().trimmed();
    QString arquivo;
    // the key becomes part of a file name only as the 44 digits it is
    if (chave.size() == 44 && fiscal::digits::allDigits(chave))
    {
        // The bare key is tried first, then the name with the "Nfe-" prefix. When both files are
        // in the folder, the bare one is loaded.
        arquivo = achaSemCaixa(pasta, chave + QStringLiteral(".xml"));
        if (arquivo.isEmpty())
            arquivo = achaSemCaixa(pasta, QStringLiteral("Nfe-") + chave + QStringLiteral(".xml"));
    }
    if (arquivo.isEmpty())
    {
        Mensagem(QStringLiteral("Não achei o XML na pasta ") + pasta);
        return;
    }
    // Must be set before Carrega_XML runs, since that call may reach the conference window, which
    // receives this path through importacao.
    Public_ArquivoXML1 = arquivo;
    if (carrega(arquivo))
        Carrega_XML();
}

void TfrmImpNFe::porDialogo()
{
    const QString arquivo =
        ui::openFileName(QStringLiteral("Selecione o XML da NF-e do Fornecedor"), pastaDeBusca(),
                         QStringLiteral("XML de NF-e (*.XML *.xml);;Todos os Arquivos (*)"), this);
    if (arquivo.isEmpty())
        return;
    const QString dir = TFuncGerais::RetornaDir(arquivo);
    // The folder is stored before the file is loaded, so it is remembered even when the XML proves
    // invalid or the user declines the import. It is written as UTF-8 with one line break, the
    // form pastaDoArquivo reads back.
    if (dir.endsWith(u'/'))
    {
        QFile::remove(arquivoPasta());
        QFile f(arquivoPasta());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(dir.toUtf8() + '\n');
    }
    if (!carrega(arquivo))
        return;
    Public_ArquivoXML1 = arquivo;
    if (!Confirma(QStringLiteral("Confirma Importação do XML ?")))
        return;
    aguarde(true);
    // Carrega_XML runs modal windows and may close this one, so the object might be gone when it
    // returns; the QPointer is then null and must be tested before isVisible. The store is locked
    // only while the window is still open, that is, when the import stopped at one of its checks.
    QPointer<TfrmImpNFe> eu(this);
    Carrega_XML();
    if (eu && isVisible())
        cmb_Loja->setEnabled(false);
}
