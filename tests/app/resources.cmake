# resources tests
