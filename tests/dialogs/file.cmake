# file dialog tests
mirelto_add_qtest(tst_commondialog_file SOURCES tst_commondialog_file.cpp LIBS Mirelto::Dialogs Mirelto::TestSupport)
mirelto_add_qtest(tst_qtfiledialog SOURCES tst_qtfiledialog.cpp LIBS Mirelto::Dialogs Mirelto::TestSupport)
