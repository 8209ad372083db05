// The S3 test server: s3rver over TLS on 127.0.0.1, buckets addressed as
// <bucket>.s3.<region>.localhost, with its documented key pair S3RVER / S3RVER.
// Usage: node s3rver_server.js PORT_FILE INSTALL_DIR DATA_DIR CERT KEY BUCKET...
'use strict';
const fs = require('fs');
const path = require('path');

const [portFile, installDir, dataDir, certFile, keyFile, ...buckets] = process.argv.slice(2);
const S3rver = require(path.join(installDir, 'node_modules', 's3rver'));

new S3rver({
  address: '127.0.0.1',
  port: 0,
  silent: true,
  directory: dataDir,
  cert: fs.readFileSync(certFile),
  key: fs.readFileSync(keyFile),
  serviceEndpoint: 'localhost',
  configureBuckets: buckets.map((name) => ({ name, configs: [] })),
})
  .run()
  .then(({ port }) => {
    fs.writeFileSync(portFile + '.tmp', String(port));
    fs.renameSync(portFile + '.tmp', portFile);
  })
  .catch((error) => {
    console.error(error);
    process.exit(1);
  });
