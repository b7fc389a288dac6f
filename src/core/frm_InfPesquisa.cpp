#include "core/frm_InfPesquisa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

TfrmInfPesquisa::TfrmInfPesquisa(const ColunaPesquisa &coluna, const QList<CondicaoPesquisa> &condicoes,
                                 QWidget *parent)
    : TFormBase(parent), m_coluna(coluna), m_condicoes(condicoes)
{
    setupUi();
    edt_Campo->setText(m_coluna.titulo);
    if (m_coluna.tamanho > 0)
        setMaxLength(edt_Argumento, m_coluna.tamanho);
    connect(Btn_Grava, &QPushButton::clicked, this, &TfrmInfPesquisa::Btn_GravaClick);
    connect(btn_Limpa, &QPushButton::clicked, this, &TfrmInfPesquisa::btn_LimpaClick);
    connect(btn_Retorna, &QPushButton::clicked, this, &TfrmInfPesquisa::btn_RetornaClick);
    FormCreate();
}

TfrmInfPesquisa::~TfrmInfPesquisa() = default;

void TfrmInfPesquisa::setupUi()
{
    setWindowTitle(QStringLiteral(" Informa o Argumento de Pesquisa"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(1123, 238);

    auto *panel = new QFrame(this);
    panel->setAutoFillBackground(true);
    QPalette dark = panel->palette();
    dark.setColor(QPalette::Window, QColor(38, 56, 72));
    dark.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(dark);

    const auto label = [panel](const QString &text)
    {
        auto *l = new QLabel(text, panel);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    edt_Campo = new QLineEdit(panel);
    edt_Campo->setEnabled(false);
    Cb_Operador = new QComboBox(panel);
    Cb_Operador->addItems({QStringLiteral("=   Igual a"), QStringLiteral(">   Maior que"),
                           QStringLiteral("<   Menor que"), QStringLiteral("<> Diferente"),
                           QStringLiteral(">= Maior ou Igual"), QStringLiteral("<= Menor ou Igual")});
    Cb_Operador->setCurrentIndex(-1);
    edt_Argumento = new QLineEdit(panel);
    btn_Limpa = new QPushButton(QStringLiteral("Limpa Pesquisa"), panel);
    Btn_Grava = new QPushButton(QStringLiteral("Grava Pesquisa"), panel);
    btn_Retorna = new QPushButton(QStringLiteral("Retorna p/ Filtros"), panel);

    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->addWidget(label(QStringLiteral("Nome do Campo")), 0, 0);
    grid->addWidget(edt_Campo, 1, 0);
    grid->addWidget(label(QStringLiteral("Operador")), 0, 1);
    grid->addWidget(Cb_Operador, 1, 1);
    grid->addWidget(label(QStringLiteral("Argumento de Pesquisa")), 2, 0, 1, 2);
    grid->addWidget(edt_Argumento, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_Limpa);
    buttons->addWidget(Btn_Grava);
    buttons->addWidget(btn_Retorna);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    mmo_Pesquisa = new QPlainTextEdit(this);
    mmo_Pesquisa->setEnabled(false);
    // Disabled, yet it must stay readable: the conditions are what the user checks before going back.
    for (QWidget *w : {static_cast<QWidget *>(edt_Campo), static_cast<QWidget *>(mmo_Pesquisa)})
    {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(40, 40, 40));
        w->setPalette(pal);
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel, 3);
    layout->addWidget(mmo_Pesquisa, 2);
}

void TfrmInfPesquisa::FormShow()
{
    mmo_Pesquisa->clear();
    for (const CondicaoPesquisa &c : m_condicoes)
        mmo_Pesquisa->appendPlainText(QStringLiteral("  ") + c[1] + u' ' + c[2] + u' ' + c[3]);

    setMaxLength(edt_Argumento, m_coluna.tipo == QLatin1String("D") ? 6 : m_coluna.inteiros);
    OnKeyPress(edt_Argumento, KeyPressEvent());
    OnExit(edt_Argumento, &TFormBase::ChangeExit);
    if (m_coluna.tipo == QLatin1String("C"))
        OnKeyPress(edt_Argumento, &TFormBase::SoLetrasMaiusculas);
    else if (m_coluna.tipo == QLatin1String("N"))
    {
        if (m_coluna.decimais <= 0)
            OnKeyPress(edt_Argumento, &TFormBase::SoNumeros);
        else
            OnKeyPress(edt_Argumento, &TFormBase::SoNumerosDecimais);
    }
    else if (m_coluna.tipo == QLatin1String("A"))
        OnExit(edt_Argumento, &TFormBase::RotZer);
    else if (m_coluna.tipo == QLatin1String("D"))
        OnExit(edt_Argumento, &TFormBase::Datas);
    Cb_Operador->setFocus();
}

void TfrmInfPesquisa::Btn_GravaClick()
{
    const QString caption = edt_Campo->text().trimmed();
    const QString operador = Cb_Operador->currentText();
    const QString argumento = edt_Argumento->text().trimmed();
    const QString title = QStringLiteral("Seleção de Campos para Pesquisa");
    if (operador.isEmpty())
    {
        Mensagem(QStringLiteral("Informe um Operador Lógico"), title);
        Cb_Operador->setFocus();
        return;
    }
    if (argumento.isEmpty())
    {
        Mensagem(QStringLiteral("Inform o Argumento p/ Pesquisa"), title);
        edt_Argumento->setFocus();
        return;
    }
    mmo_Pesquisa->appendPlainText(QStringLiteral("  ") + caption + u' ' + operador + u' ' + argumento);
    const QString symbol = operador.section(u' ', 0, 0).trimmed();
    m_condicoes.append({m_coluna.campo, caption, symbol, argumento, m_coluna.tipo});
    Btn_Grava->setEnabled(false);
    btn_Retorna->setFocus();
}

void TfrmInfPesquisa::btn_LimpaClick()
{
    if (!Confirma(QStringLiteral("Deseja Limpar a Pesquisa Atual ?")))
        return;
    m_condicoes.clear();
    mmo_Pesquisa->clear();
}

void TfrmInfPesquisa::btn_RetornaClick()
{
    close();
}
