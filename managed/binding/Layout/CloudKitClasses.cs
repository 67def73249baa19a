// CloudKit's share metadata; the class is missing where CloudKit is not loaded.
using System;

using Kestavo.Bridging;
using Foundation;

namespace CloudKit {
	[NativeClass ("CKShareMetadata")]
	public class CKShareMetadata : NSObject {
		protected internal CKShareMetadata (IntPtr handle) : base (handle)
		{
		}
	}
}
