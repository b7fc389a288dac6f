/*
 * Shows the closing report of one terminal and date as plain text. btnConsultaClick checks the
 * fields, works out the file's path and leaves it in Public_ArquivoXML3; LeXml then reads that
 * path into Memo1. The path travels through the member and not as an argument, so it has to be set
 * before LeXml runs.
 */
#include "pos/consultas/frm_ConsultaZ.h"

#include "pos/Comum.h"
#include "pos/carga/ArquivosCarga.h"
#include "pos/fontes/FontesPdv.h"
#include "pos/recepcao/ArquivoCupons.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmConsultaZ::TfrmConsultaZ(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TFormBase(parent, m), m_faces(m)
{
    setObjectName(QStringLiteral("frmConsultaZ"));
    setWindowTitle(QStringLiteral("Consulta Encerramento - Relatório Z"));
    resize(640, 600);
    cb_Lojas = new QComboBox(this);
    edt_Data = new QLineEdit(this);
    setMaxLength(edt_Data, 6);
    edt_Pdv = new QLineEdit(this);
    setMaxLength(edt_Pdv, 6);
    edt_Gravacao = new QLineEdit(this);
    edt_Gravacao->setReadOnly(true);
    btnConsulta = new QPushButton(QStringLiteral("Consulta Z"), this);
    Btc3 = new QPushButton(QStringLiteral("Retorna"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    // Without wrapping, and with a fixed-width font, the columns of the report stay aligned.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixa.setFamily(QStringLiteral("Courier"));
    // Lets Qt choose another typewriter-style font where Courier is not installed.
    fixa.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(fixa);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Selecione a Loja"), this), 0, 0);
    g->addWidget(cb_Lojas, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data (ddmmaa)"), this), 1, 0);
    g->addWidget(edt_Data, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Nº do PDV"), this), 1, 2);
    g->addWidget(edt_Pdv, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Local Gravação"), this), 2, 0);
    g->addWidget(edt_Gravacao, 2, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConsulta);
    botoes->addWidget(Btc3);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addWidget(Memo1, 1);
    raiz->addLayout(botoes);

    connect(edt_Data, &QLineEdit::returnPressed, this, [this] { fontes::entraData(this, edt_Data); });
    connect(edt_Pdv, &QLineEdit::returnPressed, this, [this] { fontes::entraPdv(edt_Pdv); });
    connect(btnConsulta, &QPushButton::clicked, this, [this] { btnConsultaClick(); });
    connect(Btc3, &QPushButton::clicked, this, [this] { close(); });
    FormCreate();
}

TfrmConsultaZ::~TfrmConsultaZ() = default;

void TfrmConsultaZ::closeEvent(QCloseEvent *event)
{
    pos::fechaJanela(this, meios().banco);
    TFormBase::closeEvent(event);
}

// The store list comes from the session and is filled when the window is shown, not in the
// constructor.
void TfrmConsultaZ::FormShow()
{
    pos::preencheLojas(cb_Lojas, meios().sessao);
}

// When the check fails, it returns before touching the members or the memo, so the report already
// on screen stays.
void TfrmConsultaZ::btnConsultaClick()
{
    const auto f = fontes::checa(this, m_faces.leituras, {cb_Lojas, edt_Data, edt_Pdv, edt_Gravacao}, {});
    if (!f)
        return;
    pCnpj_Loja = f->cnpj;
    pLeitura = f->leitura;
    pGravacao = f->gravacao;
    Public_ArquivoXML3 = carga::achaArquivo(f->pasta(), recepcao::nomeZ(f->data, f->pdv));
    LeXml();
}

// Despite the name, nothing is parsed as XML: the lines are joined again and shown as they were
// read.
void TfrmConsultaZ::LeXml()
{
    // Emptied before reading, so a failed read leaves a blank memo and not the previous report
    // under the new fields.
    Memo1->clear();
    // Splits the path, because leArquivo takes the folder and the file name separately.
    const QFileInfo arquivo(Public_ArquivoXML3);
    bool faltou = false;
    const auto linhas = fontes::leArquivo(this, arquivo.path(), arquivo.fileName(), &faltou);
    // This message is for a missing file only; any other failed read just leaves the memo blank
    // here.
    if (faltou)
        Mensagem(QStringLiteral("Não encontrei o Arquivo na Rede Local"), QStringLiteral("Z"));
    if (linhas)
        Memo1->setPlainText(linhas->join(u'\n'));
}
