using System;

using Kestavo.Bridging;

namespace Foundation {
	[NativeClass ("NSUserDefaults")]
	public class NSUserDefaults : NSObject {
		static readonly IntPtr standardUserDefaults = Libobjc.sel_registerName ("standardUserDefaults");
		static readonly IntPtr registerDefaults = Libobjc.sel_registerName ("registerDefaults:");
		static readonly IntPtr setObjectForKey = Libobjc.sel_registerName ("setObject:forKey:");

		protected internal NSUserDefaults (IntPtr handle)
			: base (handle)
		{
		}

		public static NSUserDefaults StandardUserDefaults =>
			Runtime.GetNSObject<NSUserDefaults> (Messaging.IntPtr_objc_msgSend (Libobjc.objc_getClass ("NSUserDefaults"), standardUserDefaults));

		// A value for the registration domain: used when no other domain (the command line, the
		// user's saved defaults) has one, and kept for this process only.
		public void RegisterDefault (string key, string value)
		{
			if (key == null)
				throw new ArgumentNullException (nameof (key));
			if (value == null)
				throw new ArgumentNullException (nameof (value));
			IntPtr dictionary = Messaging.IntPtr_objc_msgSend (
				Messaging.IntPtr_objc_msgSend (Libobjc.objc_getClass ("NSMutableDictionary"), Selectors.Alloc), Selectors.Init);
			IntPtr nativeKey = NSString.CreateNative (key);
			IntPtr nativeValue = NSString.CreateNative (value);
			try {
				Messaging.IntPtr_objc_msgSend_IntPtr_IntPtr (dictionary, setObjectForKey, nativeValue, nativeKey);
				Messaging.void_objc_msgSend_IntPtr (Handle, registerDefaults, dictionary);
			} finally {
				NSString.ReleaseNative (nativeValue);
				NSString.ReleaseNative (nativeKey);
				Messaging.void_objc_msgSend (dictionary, Selectors.Release);
			}
		}
	}
}
