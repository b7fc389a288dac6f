/*
 * Builds the window shared by the enquiries and the helpers that their Btc1Click uses. A run calls
 * checa, which validates the fields and keeps the store data, then limpaGrade, then acrescenta
 * once for each row found. limpaGrade has to come before the first acrescenta of a run, because it
 * sends m_proxima back to row 1, just below the titles.
 */
#include "pos/consultas/ConsultaPdv.h"

#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Does not call FormCreate: a derived constructor such as that of TfrmConsCanc does so after
// setting its object name.
TfrmConsultaPdv::TfrmConsultaPdv(const QString &titulo, const QString &botao,
                                 std::initializer_list<janelas::ColunaGrade> colunas, int linhas, QWidget *parent,
                                 const janelas::Com<janelas::Leituras> &m)
    : TFormBase(parent, m), m_linhas(linhas), m_faces(m)
{
    setWindowTitle(titulo);
    cb_Lojas = new QComboBox(this);
    cb_Lojas->setMinimumWidth(260);
    edt_Data = new QLineEdit(this);
    setMaxLength(edt_Data, 6);
    edt_Pdv = new QLineEdit(this);
    setMaxLength(edt_Pdv, 6);
    edt_Gravacao = new QLineEdit(this);
    edt_Tot = new QLineEdit(this);
    for (QLineEdit *e : {edt_Gravacao, edt_Tot})
        e->setReadOnly(true);
    edt_Tot->setAlignment(Qt::AlignRight);
    memoTrab = new QPlainTextEdit(this);
    memoTrab->hide();
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(int(colunas.size()));
    StringGrid1->setFixedCols(1);
    StringGrid1->setRowCount(linhas);
    pos::desenhaGrade(StringGrid1);
    janelas::montaTitulos(StringGrid1, colunas);
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    Btc1 = new QPushButton(botao, this);
    Btc3 = new QPushButton(QStringLiteral("Retorna"), this);

    // Row 2 is left empty here, which gives a derived window room for its own fields between the
    // terminal and the write folder.
    m_campos = new QGridLayout;
    m_campos->addWidget(new QLabel(QStringLiteral("Selecione a Loja"), this), 0, 0);
    m_campos->addWidget(cb_Lojas, 0, 1, 1, 3);
    m_campos->addWidget(new QLabel(QStringLiteral("Data (ddmmaa)"), this), 1, 0);
    m_campos->addWidget(edt_Data, 1, 1);
    m_campos->addWidget(new QLabel(QStringLiteral("Nº do PDV"), this), 1, 2);
    m_campos->addWidget(edt_Pdv, 1, 3);
    m_campos->addWidget(new QLabel(QStringLiteral("Local Gravação"), this), 3, 0);
    m_campos->addWidget(edt_Gravacao, 3, 1, 1, 3);
    m_campos->addWidget(new QLabel(QStringLiteral("Ex.: /mnt/Tarvela_Servidor/Pdvs/Gravacao/"), this), 4, 1, 1, 3);
    m_campos->setColumnStretch(1, 1);
    m_campos->setColumnStretch(3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(QStringLiteral("Total Lido"), this));
    botoes->addWidget(edt_Tot);
    botoes->addStretch();
    botoes->addWidget(Btc1);
    botoes->addWidget(Btc3);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(m_campos);
    raiz->addWidget(StringGrid1, 1);
    raiz->addLayout(botoes);
    raiz->addWidget(memoTrab);

    // Adds 60 to the sum of the column widths and never goes below 640. The columns of the
    // cancelled items enquiry add up to 966, so that window opens 1026 wide.
    int largura = 60;
    for (const auto &c : colunas)
        largura += c.largura;
    resize(std::max(largura, 640), 560);

    connect(edt_Data, &QLineEdit::returnPressed, this, [this] { edt_DataKeyPress(); });
    connect(edt_Pdv, &QLineEdit::returnPressed, this, [this] { edt_PdvKeyPress(); });
    // The virtual method is called at click time, when the object is complete, so the derived
    // version runs although the connection is made in the base constructor.
    connect(Btc1, &QPushButton::clicked, this, [this] { Btc1Click(); });
    connect(Btc3, &QPushButton::clicked, this, [this] { close(); });
}

void TfrmConsultaPdv::closeEvent(QCloseEvent *event)
{
    pos::fechaJanela(this, meios().banco);
    TFormBase::closeEvent(event);
}

void TfrmConsultaPdv::FormShow()
{
    pos::preencheLojas(cb_Lojas, meios().sessao);
}

void TfrmConsultaPdv::edt_DataKeyPress()
{
    fontes::entraData(this, edt_Data);
}

void TfrmConsultaPdv::edt_PdvKeyPress()
{
    fontes::entraPdv(edt_Pdv);
}

// The three store fields change only when the check passes. After a failure they still hold the
// last good check, so a caller must stop on an empty result.
std::optional<fontes::Fonte> TfrmConsultaPdv::checa(const fontes::Passos &passos)
{
    auto f = fontes::checa(this, m_faces.leituras, {cb_Lojas, edt_Data, edt_Pdv, edt_Gravacao}, passos);
    if (f)
    {
        pCnpj_Loja = f->cnpj;
        pLeitura = f->leitura;
        pGravacao = f->gravacao;
    }
    return f;
}

void TfrmConsultaPdv::limpaGrade()
{
    fontes::limpa(StringGrid1, m_linhas);
    m_proxima = 1;
}

// Makes sure the row exists before writing to it. The index returned lets a caller fill further
// cells of that row later.
int TfrmConsultaPdv::acrescenta(const QStringList &celulas)
{
    const int r = m_proxima++;
    fontes::garante(StringGrid1, r);
    StringGrid1->setRows(r, celulas);
    return r;
}
