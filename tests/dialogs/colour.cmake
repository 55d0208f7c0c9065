mirelto_add_qtest(tst_commondialog_colour SOURCES tst_commondialog_colour.cpp LIBS Mirelto::Dialogs Mirelto::TestSupport)
mirelto_add_qtest(tst_qtcolordialog SOURCES tst_qtcolordialog.cpp LIBS Mirelto::Dialogs Mirelto::TestSupport)
mirelto_add_qtest(tst_commondialog_errors SOURCES tst_commondialog_errors.cpp LIBS Mirelto::Dialogs)
# Every dialog, called before any QApplication exists.
mirelto_add_qtest(tst_commondialog_noapplication SOURCES tst_commondialog_noapplication.cpp LIBS Mirelto::Dialogs)
